// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PrintedTable.h"

#include "core/text/Dates.h"

#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

// Composes the text and columns of a printed list before any row is read. listTableFrame collects
// the lines of the other two functions under the table's title and leaves the row count, row
// reader and closing lines at their defaults.
QString describeSearch(const TableInfo& table, int field, const QString& op, const QString& text)
{
    if (text.isEmpty())
        return u"All records"_s;
    // Fields count from 1, so field 1 is searchFields[0]; 0 or a number out of range stands for
    // all fields.
    const QString fieldLabel = field > 0 && field <= int(table.searchFields.size())
        ? table.searchFields[std::size_t(field - 1)].label
        : u"All fields"_s;
    // One arg call fills all three places at once, so a "%1" typed as search text is printed as it
    // is.
    return u"%1 %2 \u201C%3\u201D"_s.arg(fieldLabel, op.toLower(), text);
}

QString describeOrder(const TableInfo& table, const ListOrder& order)
{
    // Columns from recordListColumn() on are not printed, so an order by one of them gets no line.
    if (order.isTableDefault() || order.listColumn >= table.recordListColumn())
        return {};
    const QString column = table.listColumns[std::size_t(order.listColumn)].title;
    return order.descending ? u"Sorted by %1, descending"_s.arg(column)
                            : u"Sorted by %1"_s.arg(column);
}

PrintedTable listTableFrame(const TableInfo& table, int field, const QString& op,
    const QString& text, const ListOrder& order, const QDate& printedOn)
{
    PrintedTable out;
    out.title = table.title;
    out.heading << describeSearch(table, field, op, text);
    if (const QString sorted = describeOrder(table, order); !sorted.isEmpty())
        out.heading << sorted;
    out.heading << u"Printed on "_s + formatDate(printedOn);
    for (int c = 0; c < table.recordListColumn(); ++c) {
        out.columnTitles << table.listColumns[std::size_t(c)].title;
        // At least 1, so that a column of width 0 still gets a share of the page.
        out.columnWidths.push_back(std::max(1, table.listColumns[std::size_t(c)].width));
    }
    return out;
}

} // namespace quorvex
