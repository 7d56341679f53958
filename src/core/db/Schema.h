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

// Runs every CREATE TABLE IF NOT EXISTS statement; existing tables are left as they are.
void createMissingTables(Database& db);

// What opening the start-up database came to: on failure, the title and text of the
// message box the window shows.
struct OpenResult
{
    bool ok = false;
    QString title;
    QString message;
    QString detail; // the system's own reason, for the curious
};

// Opens (creating when missing) the database file and adds the tables it lacks.
OpenResult OpenSystemDatabase(Database& db, const QString& databaseFile);

// Opens another database file chosen by the user. The connection in `db` is replaced only
// when the new file opened; on failure `db` keeps working as before.
OpenResult OpenNewDatabase(Database& db, const QString& file);

} // namespace quorvex
