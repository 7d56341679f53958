// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/RowBuilders.h"
#include "core/rows/RowParts.h"
#include "core/text/Dates.h"

namespace quorvex {

using namespace rowparts;

namespace {
// A date as the clock rule reads it: an empty or unreadable text is 1 January 1970.
QDate clockDate(const QString& text)
{
    const QDate date = parseDate(text);
    return date.isValid() ? date : QDate(1970, 1, 1);
}
} // namespace

RowIcon lendingClock(const QString& dueDate, const QString& returnedOn, const QDate& today)
{
    if (dueDate.isEmpty())
        return RowIcon::ClockNoDate;
    // A return outranks lateness: due 1 May and returned 9 May shows as returned. An unreadable
    // return date counts as not returned.
    if (clockDate(returnedOn) != QDate(1970, 1, 1))
        return RowIcon::ClockReturned;
    // A due date that is filled in but unreadable becomes 1 January 1970, so it shows as overdue
    // on any later day.
    const QDate due = clockDate(dueDate);
    if (today > due)
        return RowIcon::ClockOverdue;
    if (today < due)
        return RowIcon::ClockNotDue;
    return RowIcon::ClockDueToday;
}

void DisplayLendingString(const RecordView& record, const RowContext& context, ListRow& row)
{
    static const TableId t = TableId::Lending;
    static const int itemname = column(t, "itemname"), borrower = column(t, "borrower"),
                     duedate = column(t, "duedate"), borrowedon = column(t, "borrowedon"),
                     returnedon = column(t, "returnedon"), itemtype = column(t, "itemtype"),
                     recordNo = column(t, "record");
    row.clear();
    for (int c : {itemname, borrower, duedate, borrowedon, returnedon, itemtype, recordNo})
        addColumn(row, record, c);
    row.icons[0] = RowIcon::Lending;
    // The clock sits in the due-date cell (cell 2); cell 4 holds `returnedon`.
    row.icons[2] = lendingClock(row.cellText(2), row.cellText(4), context.today);
    applyListColours(row);
}

} // namespace quorvex
