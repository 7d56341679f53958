#include "db/Backup.h"

#include "db/Database.h"
#include "text/Dates.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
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

bool copyDatabase(const QString& source, const QString& target)
{
    Connection from;
    if (sqlite3_open_v2(
            QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        return false;

    Connection to;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to.db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        return false;

    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return false;
    // One step copies every page under one read lock, so the copy is one committed state.
    // A writer holding the file locked (committing, or a large change spilled to the file)
    // makes the step busy: it is tried again for a while, then the backup fails.
    int rc = SQLITE_OK;
    for (int waited = 0;; waited += RetryPauseMs) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= LockWaitMs)
            break;
        sqlite3_sleep(RetryPauseMs);
    }
    const int finish = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE && finish == SQLITE_OK;
}

} // namespace

QString backupFileName(const QString& databaseFile, const QDate& today)
{
    // Qt counts Monday as 1 and Sunday as 7; the name list starts on Sunday.
    const QString weekday = DayNames().at(today.dayOfWeek() % 7);
    return databaseFile + QLatin1Char('.') + weekday.left(3);
}

StatusMessage BackupDatabase(const QString& databaseFile, const QDate& today)
{
    const StatusMessage failed
        = StatusMessage::error(databaseFile + QLatin1String(" could not be backed up"));
    const QFileInfo source(databaseFile);
    if (!source.isFile() || !today.isValid())
        return failed;
    const QString target = backupFileName(databaseFile, today);

    // The copy is made beside the target and renamed over it, so an interrupted backup never
    // leaves half a file under the weekday's name.
    QTemporaryFile temporary(target + QLatin1String(".XXXXXX"));
    if (!temporary.open())
        return failed;
    const QString temporaryName = temporary.fileName();
    temporary.close();

    if (!copyDatabase(databaseFile, temporaryName))
        return failed;
    QFile::setPermissions(temporaryName, source.permissions());
    if (std::rename(
            QFile::encodeName(temporaryName).constData(), QFile::encodeName(target).constData())
        != 0)
        return failed;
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
