// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

class Database;

// Which state of the database file the side file matches. SQLite raises the change counter
// in the file's header with every commit to it, whoever makes it (this program, the sqlite3
// shell, anything else); a file copied back from a backup brings its own counter and page
// count. The side file keeps both as they were after its last change, so that an index that
// no longer matches its database is noticed before it is read.
namespace SearchIndexSource {

// The side table that keeps them ("search_source"), made empty: no state matches.
QString createStatement();

// Records the database's present state in the side file, within the caller's transaction.
bool record(Database& db);
// Whether the database is in the state recorded in the side file.
bool matches(Database& db);

// Remembers, on this connection, the database as it is now, and tells whether another
// connection or program committed a change to it since it was last remembered.
bool changedElsewhere(Database& db);
void remember(Database& db);
void forget(Database& db);

} // namespace SearchIndexSource

} // namespace quorvex
