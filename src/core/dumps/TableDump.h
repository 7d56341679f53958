// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace quorvex {

class Database;

// How writing one table went.
enum class DumpStatus
{
    Written, // the file holds the table
    Empty, // no rows: nothing written (XML only)
    QueryFailed, // the table could not be read
    NoColumns, // the query returned no columns
    OpenFailed, // the output could not be created
    WriteFailed // the output could not be written completely
};

// The query that reads a whole table.
QString dumpQuery(const QString& table);

// Every table of the database but sqlite_sequence, in name order.
QStringList ListDumpTables(const Database& db);

// The header of column names, then one line per row: values as stored, separated by "|",
// every line ended by CR LF. Rows are streamed; memory does not grow with the table.
DumpStatus WriteTableAsText(const Database& db, const QString& table, QIODevice& out);

// An indented UTF-8 document: root "Quorvex", one element per row named after the table,
// one child per column. `open` is called at the first row, so an empty table creates no
// output; it returns nullptr when the output cannot be created.
DumpStatus WriteTableAsXml(
    const Database& db, const QString& table, const std::function<QIODevice*()>& open);

// The element name used for a table or column name: the name itself when it is a valid XML
// name, otherwise every character that may not stand there replaced by "_" (and a leading
// "_" when the name cannot start as it does).
QString xmlElementName(const QString& name);

} // namespace quorvex
