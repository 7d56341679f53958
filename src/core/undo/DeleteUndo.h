// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>

namespace quorvex {

class Database;

// Deleted records are kept in a side file next to the database ("<database>.undo"), an
// SQLite file attached to the connection as "undo", so that a delete can be taken back even
// after a crash. The database itself keeps only its own tables.
namespace DeleteUndo {

// How many deleted records are kept; older ones are forgotten as new ones come.
inline constexpr int Kept = 20;

// The side file of a database file.
QString storeFileFor(const QString& databaseFile);

} // namespace DeleteUndo

// What a delete or a restore came to.
struct UndoResult
{
    bool ok = false;
    const TableInfo* table = nullptr;
    QString record; // the record number (a restore under a new number gives the new one)
    QString summary; // the deleted row's summary as it was listed
    bool renumbered = false; // restored under a new number: the old one was taken
    QString error; // the database's message when !ok
    QString note; // what the user should know of a delete that went through
};

// Deletes a record for good, after keeping a copy of every stored column (values and
// types as stored) in the undo store, committed before the DELETE runs. A delete that fails
// forgets its copy; a copy that cannot be written leaves the record where it is, and says
// what would let it go through. A damaged store is set aside and a new one made (the result's
// note says so).
UndoResult deleteRecordKeepingCopy(
    Database& db, const TableInfo& table, const QString& record, const QString& summary);

// What the status bar says of a delete that went through.
QString deletedMessage(const UndoResult& deleted);

// Whether the undo store holds a deleted record.
bool hasDeletedRecord(Database& db);

// Puts the most recently deleted record back into its table under its record number (a
// new number when another record took it) and forgets its copy, in one transaction. Fails
// with "Nothing to bring back" when the store is empty.
UndoResult restoreLastDeletedRecord(Database& db);

// Forgets every kept record (the clean exit, after the backup).
bool forgetDeletedRecords(Database& db);

} // namespace quorvex
