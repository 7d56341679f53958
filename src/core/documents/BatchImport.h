// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QFileInfo;

namespace quorvex {

class Database;
struct Preferences;

// What a batch import did, for its one summary line.
struct BatchImportSummary
{
    int files = 0; // files handed to the per-file step
    int added = 0;
    int moved = 0;
    int known = 0; // already stored at the same place
    int copies = 0; // a known fingerprint whose stored file is still elsewhere
    int unreadable = 0; // could not be read, or vanished before it was read
    int notFingerprinted = 0; // empty or unreadable files skipped: a record without one exists
    int errors = 0; // files that could not be stored
    bool cancelled = false;
    bool committed = false;
    QString failure; // why the import as a whole failed (no transaction, no commit)
    QStringList copyList; // "<path> is a copy of [<title>] (record <n>)"

    QString line() const;
};

// BatchImportDocuments without a window: scans a folder tree breadth first and stores one
// record per new fingerprint, moving a record whose stored file is gone to where its
// fingerprint turned up, all in one transaction. Symlinked folders are not entered, only
// regular files are read, and the excluded folders (the program's own data) and every folder
// holding a data folder's lock file are skipped with all below them.
class BatchImport final
{
public:
    BatchImport(Database& db, const Preferences& prefs, QDate today);

    void exclude(const QString& folder);
    // Called after each file with the running count and the current folder; return false to
    // stop (what was stored so far is kept).
    std::function<bool(int count, const QString& folder)> progress;
    // The per-file messages.
    std::function<void(const StatusMessage& message)> message;

    BatchImportSummary run(const QString& root);

private:
    struct Statements;
    void processFile(Statements& sql, const QFileInfo& file);
    // The document number of this second, made once a second rather than once a file.
    const QString& currentDocumentNumber();
    void say(StatusMessage message);

    Database& m_db;
    const Preferences& m_prefs;
    QDate m_today;
    QStringList m_excluded; // canonical paths
    BatchImportSummary m_summary;
    qint64 m_numberSecond = -1;
    QString m_number;
};

// ProcessBatchFileName's record values for a file, with its document number.
QStringList batchRecordValues(
    const QFileInfo& file, const Preferences& prefs, QDate today, const QString& documentNumber);

} // namespace quorvex
