// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quorvex {

// What checking a backup found: a line per finding, and whether anything was wrong.
struct BackupCheckReport
{
    bool ok = true;
    QStringList lines;
};

// Checks a database backup without changing it: opens it read-only, runs SQLite's integrity
// check, counts the rows of each table and, when the pictures archive beside it exists,
// checks that every picture a record names is in it, naming each one that is missing.
// A backup without a pictures archive is a database-only backup: that is said, not failed.
BackupCheckReport CheckBackup(const QString& backupFile);

} // namespace quorvex
