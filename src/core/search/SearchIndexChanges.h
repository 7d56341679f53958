// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>

namespace quorvex {

class Database;

// A save must never depend on the side file: the temporary triggers of a connection only
// note, in the connection's own temporary tables, which rows a change touched and what they
// held before it. Once the change is committed, applyNotedChanges copies the touched rows
// into the side file in a transaction of its own, which may fail without undoing the save.
namespace SearchIndexChanges {

// Starts noting the changes of a table on this connection.
bool watch(Database& db, const TableInfo& table);
// Stops noting changes and forgets what was noted, of every table.
void unwatchAll(Database& db);

enum class Outcome
{
    InStep,
    TableToBuild, // a table had more changes than are noted: its index was emptied, to be built
    Failed // the side file could not be read or written, or no longer matches the database
};

// Brings the index of every watched table in step with the rows noted as changed, and
// records which state of the database the side file now matches. Failed also when another
// connection changed the database.
Outcome applyNotedChanges(Database& db);

} // namespace SearchIndexChanges

} // namespace quorvex
