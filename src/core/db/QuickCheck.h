// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct sqlite3;

namespace quorvex {

// SQLite's quick check of a database file, opened read-only and left unchanged: empty when
// the file passed, otherwise the first thing found wrong ("database disk image is
// malformed", "file is not a database", "row 3 missing from index ...").
QString quickCheckFinding(const QString& databaseFile);

// The quick check on an open connection: empty when it passed, otherwise its first finding.
// When the check itself could not run, the result is empty and `failure` holds SQLite's code.
QString quickCheckOf(sqlite3* db, int& failure);

} // namespace quorvex
