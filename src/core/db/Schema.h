// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace quorvex {

class Database;

// The ten CREATE TABLE statements of the program's database, in creation order.
std::span<const char* const> schemaStatements();

// Column names in declared order, read from a table's CREATE statement.
QStringList schemaColumns(const QString& sqlTable);

// Adds the tables of the program's database that the file lacks, in one transaction; existing
// tables are left as they are. A file that has them all is not written to.
void createMissingTables(Database& db);

// Adds the index on each table's list sort column where the file lacks it (indexes are not
// tables: the file keeps exactly its tables). Failures are ignored: the lists only get slower.
void createMissingListIndexes(Database& db);

// What opening a database came to: on failure, the title and text of the message box the
// window shows, why it failed in the user's words, and the file.
struct OpenResult
{
    bool ok = false;
    QString title;
    QString message;
    QString reason; // "The database file is locked by another program" ...
    QString file;
    bool createdNew = false; // the start-up file was missing or empty and was made new

    // The message, then the reason and the file.
    QString text() const;
};

// Opens (creating when missing) the database file and adds the tables it lacks.
OpenResult OpenSystemDatabase(Database& db, const QString& databaseFile);

// Opens another database file chosen by the user. The connection in `db` is replaced only
// when the new file opened; on failure `db` keeps working as before.
OpenResult OpenNewDatabase(Database& db, const QString& file);

} // namespace quorvex
