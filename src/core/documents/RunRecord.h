// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace quorvex {

class Database;

// What running a document needs from its record.
struct RunFile
{
    bool ok = false; // the query ran
    bool found = false; // a document with that record number exists
    QString error; // the database's message when !ok
    QString path; // directory and file name
    QString md5; // the stored fingerprint
};
RunFile runFileOf(const Database& db, const QString& record);

// The stored fingerprint of a document; nothing when the record is not there.
std::optional<QString> storedFingerprint(const Database& db, const QString& record);

// The file of a run changed: its new fingerprint and dates. False on a database error (the
// database's lastError()).
bool storeFileChange(Database& db, const QString& record, const QString& md5,
    const QString& modified, const QString& accessed);

// The desktop took the file: the run and access dates, and, when the file changed since it
// was stored, its new fingerprint and last-write date. False on a database error.
bool storeRun(Database& db, const QString& record, const QString& lastRun, const QString& accessed,
    const std::optional<QString>& changedMd5, const QString& modified);

} // namespace quorvex
