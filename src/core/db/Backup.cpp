// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/Backup.h"

#include "core/db/Database.h"
#include "core/db/QuickCheck.h"
#include "core/text/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace quorvex {

namespace {

// How long a backup waits for a writer that holds the file locked before it gives up.
constexpr int LockWaitMs = 2000;
constexpr int RetryPauseMs = 20;

// Closes a connection opened here, whatever happened.
struct Connection
{
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

QString describe(int code, sqlite3* db)
{
    const QString text
        = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    return describeSqliteFailure(code, text);
}

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// Copies the database into `target`, a new file. Returns why it failed, or nothing.
QString copyDatabase(const QString& source, const QString& target)
{
    // Read-write, though only read: a journal left by an interrupted write must be rolled
    // back before the file can be read, and only a connection that may write does that.
    Connection from;
    int rc = sqlite3_open_v2(
        QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return describe(rc, from.db);

    Connection to;
    rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &to.db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return describe(rc, to.db);
    // The copy is a new file, thrown away when anything fails: it needs no journal.
    sqlite3_exec(to.db, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);

    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return describe(sqlite3_errcode(to.db), to.db);
    // One step copies every page under one read lock, so the copy is one committed state.
    // A writer holding the file locked (committing, or a large change spilled to the file)
    // makes the step busy: it is tried again for a while, then the backup fails.
    for (int waited = 0;; waited += RetryPauseMs) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= LockWaitMs)
            break;
        sqlite3_sleep(RetryPauseMs);
    }
    const int finish = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return describeSqliteFailure(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    if (finish != SQLITE_OK)
        return describe(finish, to.db);
    return {};
}

// SQLite's quick check of a finished copy. Returns why it failed, or nothing.
QString checkCopy(const QString& copy)
{
    Connection db;
    int rc = sqlite3_open_v2(
        QFile::encodeName(copy).constData(), &db.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return describe(rc, db.db);
    const QString finding = quickCheckOf(db.db, rc);
    if (rc == SQLITE_OK && finding.isEmpty())
        return {};
    return QStringLiteral("the copy failed its check (%1)")
        .arg(lowerFirst(rc == SQLITE_OK ? finding : describe(rc, db.db)));
}

// The temporary copies a backup killed while it copied left beside the weekday files. Only
// one program uses a data folder, so no other backup is writing one now.
void removeLeftoverCopies(const QString& databaseFile)
{
    const QFileInfo database(databaseFile);
    QStringList patterns;
    for (const QString& day : DayNames())
        patterns << database.fileName() + QLatin1Char('.') + day.left(3) + QLatin1String(".??????");
    const QDir folder = database.dir();
    for (const QString& name : folder.entryList(patterns, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
}

} // namespace

QString backupFileName(const QString& databaseFile, const QDate& today)
{
    // Qt counts Monday as 1 and Sunday as 7; the name list starts on Sunday.
    const QString weekday = DayNames().at(today.dayOfWeek() % 7);
    return databaseFile + QLatin1Char('.') + weekday.left(3);
}

StatusMessage BackupDatabase(const QString& databaseFile, const QDate& today, DatabaseOrigin origin)
{
    const QString target = today.isValid() ? backupFileName(databaseFile, today) : QString();
    const bool earlierBackup = !target.isEmpty() && QFileInfo::exists(target);
    auto failed = [&](const QString& reason) {
        QString text
            = databaseFile + QLatin1String(" could not be backed up: ") + lowerFirst(reason);
        if (earlierBackup)
            text += QLatin1String("; ") + QFileInfo(target).fileName() + QLatin1String(" is kept");
        return StatusMessage::error(text);
    };

    const QFileInfo source(databaseFile);
    if (!today.isValid())
        return failed(QStringLiteral("the date is not known"));
    if (!source.exists())
        return failed(QStringLiteral("the file does not exist"));
    if (!source.isFile())
        return failed(QStringLiteral("it is not a file"));
    if (source.size() == 0)
        return failed(QStringLiteral("the file is empty"));
    if (origin == DatabaseOrigin::CreatedThisRun && earlierBackup)
        return failed(QStringLiteral("the database was created new at this start"));

    // The copy is made beside the target and renamed over it, so an interrupted backup never
    // leaves half a file under the weekday's name.
    removeLeftoverCopies(databaseFile);
    QTemporaryFile temporary(target + QLatin1String(".XXXXXX"));
    if (!temporary.open())
        return failed(temporary.errorString());
    const QString temporaryName = temporary.fileName();
    temporary.close();

    if (const QString reason = copyDatabase(databaseFile, temporaryName); !reason.isEmpty())
        return failed(reason);
    if (const QString reason = checkCopy(temporaryName); !reason.isEmpty())
        return failed(reason);
    QFile::setPermissions(temporaryName, source.permissions());
    if (std::rename(
            QFile::encodeName(temporaryName).constData(), QFile::encodeName(target).constData())
        != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false); // renamed away: nothing left to remove
    return StatusMessage::info(databaseFile + QLatin1String(" was successfully backed up"));
}

StatusMessage VacuumDatabase(Database& db)
{
    if (db.exec(QStringLiteral("VACUUM")))
        return StatusMessage::info(
            QStringLiteral("All deleted entries have been removed from the database"));
    return StatusMessage::error(db.lastError());
}

} // namespace quorvex
