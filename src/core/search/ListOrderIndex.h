// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/search/ListOrder.h"

#include <QString>
#include <QStringList>

namespace quorvex {

// Sorting a large table by a list column needs an index on what the column sorts by, and the
// database file keeps only its own tables and indexes. So the side file of the search index
// holds, per table, a copy of every list column's sort keys (listSortKeys) by record number,
// `<table>_order(listed, c<column>_<key>…)`, with an index per column in the list's order.
// It is built and kept in step together with the text index, and read only once complete.
namespace ListOrderIndex {

// The side table of a table's sort keys ("books_order").
QString tableName(const TableInfo& table);

// What the side table holds: the key expressions, to tell an older layout.
QString layout(const TableInfo& table);

// The statements that make the side table and its indexes in the side file, "search".
QStringList createStatements(const TableInfo& table);

// An INSERT copying the sort keys of the table's rows that `condition` keeps into `target`
// (the side table, named with or without its database), replacing what is there.
QString copyRows(const TableInfo& table, const QString& target, const QString& condition);

// The table's columns its list columns sort by: a change of any other leaves the keys alone.
QStringList sourceColumns(const TableInfo& table);

// The table's rows, or those a condition keeps, in a list column's order (or `reversed`),
// walking the column's index: a source to select from and the ORDER BY that matches the
// index. `joinTable` joins the table's rows for their columns; without it only `record` can
// be selected.
struct Walk
{
    QString source;
    QString orderBy;
};
Walk walk(const TableInfo& table, const ListOrder& order, bool reversed, bool joinTable);

// Whether a column order can be read from the side table.
bool serves(const TableInfo& table, const ListOrder& order);

} // namespace ListOrderIndex

} // namespace quorvex
