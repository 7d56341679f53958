// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"

#include <QDate>
#include <QString>

namespace quorvex {

class Database;

// Where this run's database came from. One made new at this start (its file was missing or
// empty) holds nothing worth a backup, so it never replaces an existing one.
enum class DatabaseOrigin
{
    Existing,
    CreatedThisRun
};

// The weekday backup of a database file: databaseFile + "." + "Sun" ... "Sat".
QString backupFileName(const QString& databaseFile, const QDate& today);

// Copies databaseFile to its weekday backup, replacing that day's earlier copy. The copy is
// taken through SQLite's online backup, so it is consistent while the program's connection
// stays open; an interrupted write of another program is rolled back first. The copy replaces
// the earlier backup only once it is complete and passes SQLite's quick check; otherwise the
// earlier backup stays and the message says why. Temporary copies that a backup killed
// half-way left behind are removed first.
StatusMessage BackupDatabase(const QString& databaseFile, const QDate& today,
    DatabaseOrigin origin = DatabaseOrigin::Existing);

// Compacts the database of the connection.
StatusMessage VacuumDatabase(Database& db);

} // namespace quorvex
