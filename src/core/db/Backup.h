#pragma once

#include "app/StatusMessage.h"

#include <QDate>
#include <QString>

namespace quorvex {

class Database;

// The weekday backup of a database file: databaseFile + "." + "Sun" ... "Sat".
QString backupFileName(const QString& databaseFile, const QDate& today);

// Copies databaseFile to its weekday backup, replacing that day's earlier copy. The copy is
// taken through SQLite's online backup from a read-only connection of its own, so it is
// consistent while the program's connection stays open, and it replaces the old backup only
// once it is complete.
StatusMessage BackupDatabase(const QString& databaseFile, const QDate& today);

// Compacts the database of the connection.
StatusMessage VacuumDatabase(Database& db);

} // namespace quorvex
