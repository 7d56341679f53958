#pragma once

#include "app/StatusMessage.h"

#include <QList>
#include <QString>
#include <functional>

namespace quorvex {

class Database;

enum class DumpFormat
{
    Text,
    Xml
};

// One row of the dump list: a table and whether the user kept it ticked.
struct DumpEntry
{
    QString table;
    bool checked = true;
};

// Receives every message of a walk, in order.
using DumpReport = std::function<void(const StatusMessage&)>;

// The output file of a table: TempDir + T + "_Export.Csv" or "_Export.XML". A "/" or "\"
// inside the table name becomes "_", so the file always lands inside `tempDir`.
QString DumpFileName(const QString& tempDir, const QString& table, DumpFormat format);

// Walk the list and dump every ticked table, reporting each step. Each returns true when
// every ticked table was dumped without a failure (the walk goes on after a failure).
bool DumpDatabaseToText(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report);
bool DumpDatabaseToXML(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report);

// Writes one table's XML file (none for a table without rows).
bool ProcessTableToXML(
    const Database& db, const QString& table, const QString& tempDir, const DumpReport& report);

} // namespace quorvex
