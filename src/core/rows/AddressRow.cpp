// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/NameFormats.h"
#include "core/rows/RowBuilders.h"
#include "core/rows/RowParts.h"

namespace quorvex {

using namespace rowparts;

// Builds the list row of an address: name, company, three phone cells and the record number. The
// `custom` column decides the name cell, which is composed from the saved parts, copied as stored,
// or left empty. The phone cells share one formatting rule: a private flag of exactly "1" hides
// the number and an empty prefix drops the brackets, so "12" and "3456" give "(12)-3456". The icon
// and colours are settled after the cells are written, by tests that can override one another, so
// their order counts.
QString phoneText(const QString& isPrivate, const QString& prefix, const QString& number)
{
    if (isPrivate == QLatin1String("1"))
        return QStringLiteral("*(Private)*");
    if (prefix.isEmpty())
        return number;
    return QLatin1Char('(') + prefix + QStringLiteral(")-") + number;
}

namespace {
void addPhone(ListRow& row, const RecordView& record, int isPrivate, int prefix, int number)
{
    // A negative `prefix` index means the table has no such column; the empty string then makes
    // phoneText return the bare number.
    row.addCell(phoneText(
        record.text(isPrivate), prefix < 0 ? QString() : record.text(prefix), record.text(number)));
}
} // namespace

void DisplayAddressString(const RecordView& record, const RowContext&, ListRow& row)
{
    static const TableId t = TableId::Addresses;
    static const int title = column(t, "title"), first = column(t, "first"),
                     middle = column(t, "middle"), last = column(t, "last"),
                     company = column(t, "company"), hprivate = column(t, "hprivate"),
                     hprefix = column(t, "hprefix"), home = column(t, "home"),
                     wprivate = column(t, "wprivate"), wprefix = column(t, "wprefix"),
                     work = column(t, "work"), mprivate = column(t, "mprivate"),
                     mobile = column(t, "mobile"), displayformat = column(t, "displayformat"),
                     displayas = column(t, "displayas"), custom = column(t, "custom"),
                     recordNo = column(t, "record");
    row.clear();

    // The list composes the name from the saved parts, so it follows them even when the
    // stored `displayas` is stale; only a custom name is shown as stored.
    const bool composed = record.equals(custom, QLatin1StringView("0"));
    // Tested separately rather than as the negation of `composed`: a `custom` that is neither "0"
    // nor "1", such as an empty one, gets an empty name cell.
    const bool isCustom = record.equals(custom, QLatin1StringView("1"));
    if (composed) {
        const NameParts parts{record.text(title), record.text(first), record.text(middle),
            record.text(last), record.text(company)};
        row.addCell(composeDisplayName(record.text(displayformat), parts));
    } else if (isCustom) {
        addColumn(row, record, displayas);
    } else {
        row.endCell();
    }
    addColumn(row, record, company);
    addPhone(row, record, hprivate, hprefix, home);
    addPhone(row, record, wprivate, wprefix, work);
    addPhone(row, record, mprivate, -1, mobile); // mobiles have no prefix
    addColumn(row, record, recordNo);

    // Must precede the colour choices below, which replace the colour of cell 0 for special rows.
    applyListColours(row);
    const bool hasDisplayAs = !record.isEmpty(displayas);
    if (isCustom && hasDisplayAs) {
        row.icons[0] = RowIcon::AddressCustom;
        row.foreground[0] = ListColours::CustomName;
    } else if (composed && hasDisplayAs) {
        row.icons[0] = RowIcon::AddressComposed;
    } else if (composed) {
        row.icons[0] = RowIcon::AddressNoName;
    }
    // Comes last because it overrides the choice above: a custom name without first and last name
    // loses its own icon and colour.
    if (record.isEmpty(first) && record.isEmpty(last)) {
        row.icons[0] = RowIcon::AddressNoName;
        row.foreground[0] = ListColours::First;
    }
}

} // namespace quorvex
