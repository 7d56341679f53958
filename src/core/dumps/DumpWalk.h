// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"

#include <QList>
#include <QString>
#include <functional>

namespace quorvex {

class Database;

enum class DumpFormat
{
    Text,
    Xml,
    SpreadsheetCsv, // for spreadsheets: "<table>.csv"
};

// One row of the dump list: a table and whether the user kept it ticked.
struct DumpEntry
{
    QString table;
    bool checked = true;
};

// Receives every message of a walk, in order.
using DumpReport = std::function<void(const StatusMessage&)>;

// The output file of a table: TempDir + T + "_Export.Csv", "_Export.XML" or ".csv". A "/" or "\"
// inside the table name becomes "_", so the file always lands inside `tempDir`.
QString DumpFileName(const QString& tempDir, const QString& table, DumpFormat format);

// The output files of all the tables of a database, in the same order, all distinct: a table
// whose name had to be changed and then meets another table's file ("a/b" and "a_b") gets
// the first free "-2", "-3" ... after its name. Names that needed no change keep theirs.
QStringList DumpFileNames(const QString& tempDir, const QStringList& tables, DumpFormat format);

// Walk the list and dump every ticked table, reporting each step. Each returns true when
// every ticked table was dumped without a failure (the walk goes on after a failure).
bool DumpDatabaseToText(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report);
bool DumpDatabaseToXML(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report);
// The same as CSV files for spreadsheets (WriteTableAsSpreadsheetCsv) in `folder`.
bool DumpDatabaseToSpreadsheetCsv(const Database& db, const QList<DumpEntry>& entries,
    const QString& folder, const DumpReport& report);

// Writes one table's XML file `file` (none for a table without rows). Every file of a dump is
// written beside the old one and moved over it at the end, so a failed dump leaves the
// previous file as it was.
bool ProcessTableToXML(
    const Database& db, const QString& table, const QString& file, const DumpReport& report);

} // namespace quorvex
