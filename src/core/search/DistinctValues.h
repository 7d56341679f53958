// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex {

class Database;

// The drop-down lists of a form offer every distinct value stored in a column, in list
// order. At a million rows that query takes seconds, so the side file of the search index
// keeps, per table, each distinct value of those columns with its sort key and how many rows
// hold it: `<table>_values(col, kind, key, value, rows)`, ordered as
// "SELECT DISTINCT c FROM t ORDER BY c COLLATE listorder, c" lists them (NULL first, then
// numbers, texts by their sort key and then by their bytes, blobs). It is built with the list
// orders of the side file, a range of record numbers at a time, and kept in step with every
// change through notes of its own, applied after the commit.
namespace DistinctValues {

// The `kind` of NULL and of texts in the side table (numbers are 1, blobs 3).
inline constexpr int NullKind = 0;
inline constexpr int TextKind = 2;

// The columns of a table whose earlier values the forms offer.
QStringList columns(TableId table);

// The side table of a table's distinct values ("books_values").
QString tableName(const TableInfo& table);

// What the side table holds, to tell an older layout.
QString layout(const TableInfo& table);

// The statement that makes the side table in the side file, "search".
QString createStatement(const TableInfo& table);

// Adds the values of the rows with record > from and record <= to, within the caller's
// transaction.
bool addRows(Database& db, const TableInfo& table, const QString& from, const QString& to);

// How many rows of the table hold the text `value` in a listed column, as the side table
// counts them; nullopt when it cannot be read. The caller knows the side table is complete.
std::optional<qint64> uses(
    const Database& db, const TableInfo& table, const QString& column, const QString& value);

// Starts noting the changes of a table's listed columns on this connection, in temporary
// tables that a save never depends on, while `condition` (an SQL expression) holds.
bool watch(Database& db, const TableInfo& table, const QString& condition);
void unwatch(Database& db, const TableInfo& table);

// Empties the side table and the notes of a table, within the caller's transaction, for the
// build to fill it again from the first row.
bool empty(Database& db, const TableInfo& table);

// Brings the side table in step with the noted changes of rows up to where the table's
// list orders are built, within the caller's transaction, and forgets the notes.
bool applyNoted(Database& db, const TableInfo& table);

} // namespace DistinctValues

} // namespace quorvex
