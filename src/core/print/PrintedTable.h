// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/search/ListOrder.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quorvex {

// A table to put on paper: its title and the lines under it, the column headings with their
// relative widths, the rows (read one at a time, so a long list is never held whole) and the
// lines after the last row (count, total).
struct PrintedTable
{
    QString title;
    QStringList heading;
    QStringList columnTitles;
    std::vector<int> columnWidths; // relative; the page width is shared out in these shares
    int rowCount = 0;
    std::function<QStringList(int row)> rowCells;
    QStringList closing;
};

// The line that says which rows a list holds: "All records" for an empty search text, else
// the field, the operator and the text ("Title starts with "Du"").
QString describeSearch(const TableInfo& table, int field, const QString& op, const QString& text);

// The line that says how a list is sorted; empty for the table's own order.
QString describeOrder(const TableInfo& table, const ListOrder& order);

// The title block of a printed list: the table's title, then the search, the order and the
// date it was printed on.
PrintedTable listTableFrame(const TableInfo& table, int field, const QString& op,
    const QString& text, const ListOrder& order, const QDate& printedOn);

} // namespace quorvex
