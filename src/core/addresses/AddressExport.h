// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

namespace quorvex {

class Database;
class IniDocument;

// Field numbers of an export filter: 0 to 58 name a column of the address table in declared
// order; -1 and every other number give an empty column.
constexpr int FirstExportField = -1;
constexpr int LastExportField = 58;

// One output column of a filter: the target's field name and the address field feeding it.
struct ExportColumn
{
    QString external;
    QString value; // the field number as written in the filter file
    int field = FirstExportField; // the number, -1 when the value is none of -1 … 58
};

// A section of the filter file: its keys in file order, a repeated key once per line.
struct ExportFilter
{
    QString name;
    QList<ExportColumn> columns;
};

// The filter names of a filter file, in file order.
QStringList exportFilterNames(const IniDocument& filters);
// The filter of that name; none when the file has no such section.
std::optional<ExportFilter> readExportFilter(const IniDocument& filters, const QString& name);

// The name the export window shows for a field number; the empty text for -1 and numbers
// outside the table.
QString internalFieldName(int field);

// One address as a line: every field in double quotes (a quote inside doubled) and followed by a
// comma, an empty (-1) field before the last a bare comma; the last without a comma; CRLF.
QByteArray exportLine(const QStringList& address, const QList<int>& fields);

// The output file's name for a filter: "<name>.Csv" reduced to one file name without folders;
// the empty text when the name leaves nothing usable.
QString exportFileName(const QString& filterName);

struct ExportResult
{
    bool ok = false;
    int addresses = 0;
    QString error;
};
// Writes every address, in the table's own row order, through the fields.
ExportResult exportAddresses(Database& db, const QList<int>& fields, QIODevice& out);

// The filter file shipped with the program.
QByteArray defaultExportFilters();

} // namespace quorvex
