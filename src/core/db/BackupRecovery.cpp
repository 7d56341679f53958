// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/BackupRecovery.h"

#include "core/db/QuickCheck.h"
#include "core/text/Dates.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace quorvex {

namespace {

// SQLite's files beside a database: what belongs to it moves with it.
constexpr const char* CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

QString freeDamagedName(const QString& databaseFile)
{
    QString name = databaseFile + QLatin1String(".damaged");
    // Counting starts at 2 because the plain name is the first: with ".damaged" and ".damaged-2"
    // taken, the result ends in ".damaged-3".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = databaseFile + QLatin1String(".damaged-") + QString::number(n);
    return name;
}

} // namespace

QString newestGoodBackup(const QString& databaseFile)
{
    std::vector<QFileInfo> backups;
    for (const QString& day : DayNames()) {
        const QFileInfo backup(databaseFile + QLatin1Char('.') + day.left(3));
        if (backup.isFile())
            backups.push_back(backup);
    }
    // Newest first, so the loop below stops at the first backup that passes and leaves older ones
    // unchecked.
    std::sort(backups.begin(), backups.end(),
        [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    for (const QFileInfo& backup : backups)
        if (quickCheckFinding(backup.filePath()).isEmpty())
            return backup.filePath();
    return {};
}

// Sets the old files aside, copies the backup in, then checks the copy; a failure after the first
// step goes through putBack.
StatusMessage replaceWithBackup(const QString& databaseFile, const QString& backupFile)
{
    const auto failed = [&](const QString& reason) {
        return StatusMessage::error(backupFile + QLatin1String(" could not be opened in place of ")
            + databaseFile + QLatin1String(": ") + reason);
    };
    const QString damaged = freeDamagedName(databaseFile);
    QFile database(databaseFile);
    // A missing database is no failure, as the copy can still go in. When the rename fails nothing
    // has moved yet, so there is nothing to put back.
    if (database.exists() && !database.rename(damaged))
        return failed(database.errorString());
    // The results are not looked at: a companion that does not exist makes its rename fail, which
    // is normal.
    for (const char* suffix : CompanionSuffixes)
        QFile::rename(databaseFile + QLatin1String(suffix), damaged + QLatin1String(suffix));
    const auto putBack = [&](const QString& reason) {
        // The copy, whole or partial, has to go first, because QFile::rename does not overwrite an
        // existing file.
        QFile::remove(databaseFile);
        for (const char* suffix : CompanionSuffixes)
            QFile::rename(damaged + QLatin1String(suffix), databaseFile + QLatin1String(suffix));
        QFile::rename(damaged, databaseFile);
        return failed(reason);
    };
    QFile backup(backupFile);
    if (!backup.copy(databaseFile))
        return putBack(backup.errorString());
    // QFile::copy carries the backup's permissions over, so a read-only backup would otherwise
    // become a database that cannot be written.
    QFile::setPermissions(
        databaseFile, QFile::permissions(databaseFile) | QFile::ReadOwner | QFile::WriteOwner);
    // Checks the copy rather than the backup, so damage done while copying is found too.
    if (const QString finding = quickCheckFinding(databaseFile); !finding.isEmpty())
        return putBack(finding);
    return StatusMessage::info(QLatin1String("A copy of ") + backupFile
        + QLatin1String(" is now the database; the damaged file is kept as ") + damaged);
}

} // namespace quorvex
