// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/PicturesBackup.h"

#include "core/app/AppPaths.h"
#include "core/backup/TarArchive.h"
#include "core/db/Backup.h"

#include <QDir>
#include <QDirIterator>
#include <QSaveFile>

namespace quorvex {

// Packs the pictures folder into one tar file beside the day's database backup. The archive's name
// is derived from the backup's name, and the check and the restore find it by the same rule, so
// the two files have to be moved or renamed together.
QString picturesArchiveFor(const QString& backupFile)
{
    return backupFile + QStringLiteral(".pictures.tar");
}

StatusMessage BackupPictures(const AppPaths& paths, const QDate& today)
{
    const QString target = picturesArchiveFor(backupFileName(paths.databaseFile, today));
    const auto failed = [&](const QString& reason) {
        return StatusMessage::error(
            paths.picturesDir + QLatin1String(" could not be backed up: ") + reason);
    };
    if (!today.isValid())
        return failed(QStringLiteral("the date is not known"));

    // Sorted, so that two archives of the same pictures are the same.
    QStringList files;
    // Hidden files are included and symbolic links left out. A folder without files is no failure:
    // the result is a valid archive with 0 pictures.
    QDirIterator walk(paths.picturesDir, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << walk.next();
    files.sort();

    QSaveFile archive(target);
    if (!archive.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(archive.errorString());
    TarWriter tar(archive);
    // Names are stored relative to the program directory, which gives the "Pictures/" prefix that
    // RestoreBackup insists on.
    const QDir base(paths.programDir);
    for (const QString& file : files) {
        if (const QString reason = tar.addFile(base.relativeFilePath(file), file);
            !reason.isEmpty())
            return failed(reason); // the save file is discarded: the earlier archive stays
    }
    // Must come before commit(), as ReadTarEntries rejects an archive without its closing blocks.
    if (const QString reason = tar.finish(); !reason.isEmpty())
        return failed(reason);
    if (!archive.commit())
        return failed(archive.errorString());
    return StatusMessage::info(QStringLiteral("%1 was successfully backed up to %2 (%3 pictures)")
                                   .arg(paths.picturesDir, target)
                                   .arg(files.size()));
}

} // namespace quorvex
