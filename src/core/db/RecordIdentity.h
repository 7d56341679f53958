// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace quorvex {

class Database;

// The identity of a database in outside formats (vCard and iCalendar UIDs). It is a random
// number kept in the file's own header, SQLite's user_version field: it travels with the
// file through copies, backups and restores, and it leaves the tables as they are. Zero
// means the file has none yet.
quint32 databaseIdentity(Database& db);

// The identity, given to the file first when it has none. A file that cannot be written and
// never had one (read-only, or kept locked by another program) is known by a number made from
// its path instead: the same on every export from that place, but lost with a move.
quint32 ensureDatabaseIdentity(Database& db);

// What kind of record a UID names, so that no two kinds share one.
enum class RecordKind : quint16
{
    Address = 1,
    Loan = 2,
};

// "urn:uuid:..." for a record: a UUID of version 8 (laid out by its maker) holding the
// database identity, the kind and the record number. The same record of the same file
// always has the same UID; the same record number of another file has another.
QString recordUid(quint32 identity, RecordKind kind, qint64 record);

// The record number a UID made by recordUid names, when it was made for this identity and
// kind; nothing for any other UID.
std::optional<qint64> recordOfUid(const QString& uid, quint32 identity, RecordKind kind);

} // namespace quorvex
