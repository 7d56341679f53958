// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/BackupRestore.h"

#include "core/app/AppPaths.h"
#include "core/backup/PicturesBackup.h"
#include "core/backup/TarArchive.h"
#include "core/db/QuickCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvex {

namespace {

// Only names inside Pictures/ that stay there: no "..", no absolute path, no empty part.
bool safeArchiveName(const QString& name)
{
    // The prefix rules out absolute paths; the parts are then checked one by one, so
    // "Pictures/../x" fails on ".." and "Pictures/" fails on its empty last part.
    if (!name.startsWith(QLatin1String("Pictures/")))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return parts.size() >= 2;
}

// Returns the empty text on success, else the reason for the first failure. Files written before
// that failure stay on disk; removing them is left to the caller's undo.
QString extractPictures(const QString& archivePath, const QString& dataFolder)
{
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return archivePath + QLatin1String(": ") + archive.errorString();
    QString error;
    const QList<TarEntry> entries = ReadTarEntries(archive, error);
    if (!error.isEmpty())
        return archivePath + QLatin1String(": ") + error;
    const QDir target(dataFolder);
    for (const TarEntry& entry : entries) {
        // Checked before the path is built, so a refused entry creates neither a folder nor a
        // file.
        if (!safeArchiveName(entry.name))
            return archivePath + QLatin1String(": refusing the entry ") + entry.name;
        const QString path = target.filePath(entry.name);
        // The entry list holds only regular files, so subfolders have to be made from the file
        // paths.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        // NewOnly fails on an existing file, so an archive that holds the same name twice is an
        // error instead of one picture silently replacing the other.
        if (!out.open(QIODevice::NewOnly))
            return path + QLatin1String(": ") + out.errorString();
        // Entry offsets count from the start of the archive, and listing the entries has moved the
        // read position.
        archive.seek(entry.offset);
        // Copies at most 1 MiB at a time, so a large picture is not held in memory whole. An entry
        // of size 0 skips the loop and leaves an empty file.
        for (qint64 left = entry.size; left > 0;) {
            const QByteArray chunk = archive.read(std::min<qint64>(left, 1 << 20));
            if (chunk.isEmpty() || out.write(chunk) != chunk.size())
                return path + QLatin1String(": ") + out.errorString();
            left -= chunk.size();
        }
        // Buffered bytes may reach the disk only here, so a full disk can show up now although
        // each write succeeded.
        if (!out.flush())
            return path + QLatin1String(": ") + out.errorString();
    }
    return {};
}

} // namespace

// Everything that can be refused is checked before the folder is touched. From createDirectories()
// on, each failure must return through `undo` and not `failed`, or parts of the restore would
// remain.
StatusMessage RestoreBackup(const QString& backupFile, const QString& dataFolder)
{
    const auto failed = [&](const QString& reason) {
        return StatusMessage::error(
            backupFile + QLatin1String(" could not be restored: ") + reason);
    };
    if (!QFileInfo(backupFile).isFile())
        return failed(QStringLiteral("there is no such file"));
    const QFileInfo folder(dataFolder);
    // Has to be read before mkpath creates the folder, because `undo` uses it to choose between
    // removing the folder and only emptying it.
    const bool existed = folder.exists();
    if (existed
        && (!folder.isDir()
            || !QDir(dataFolder)
                    .isEmpty(
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)))
        return failed(dataFolder + QLatin1String(" is not a new, empty folder"));
    if (!QDir().mkpath(dataFolder))
        return failed(QStringLiteral("cannot create ") + dataFolder);

    const AppPaths paths = AppPaths::forProgramDir(dataFolder);
    // Whatever went wrong, the folder is left as it was found: gone, or empty again.
    const auto undo = [&](const QString& reason) {
        QDir restored(dataFolder);
        if (!existed) {
            restored.removeRecursively();
            return failed(reason);
        }
        for (const QFileInfo& entry :
            restored.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            // A link to a directory is removed as a link; descending into it would delete files
            // outside this folder.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        return failed(reason);
    };

    // Reports no failure itself; a missing Database folder shows up as a failed copy in the next
    // step.
    paths.createDirectories();
    if (!QFile::copy(backupFile, paths.databaseFile))
        return undo(QStringLiteral("cannot copy it to ") + paths.databaseFile);
    // The copy takes over the backup's permissions, so a backup kept read-only would otherwise
    // give a database that its owner cannot write to.
    QFile::setPermissions(paths.databaseFile,
        QFile::permissions(paths.databaseFile) | QFile::WriteOwner | QFile::ReadOwner);
    // Checks the copy and not the backup, so damage done while copying is found as well.
    if (const QString problem = quickCheckFinding(paths.databaseFile); !problem.isEmpty())
        return undo(QStringLiteral("the database failed its check (%1)").arg(problem));

    const QString archive = picturesArchiveFor(backupFile);
    QString pictures = QStringLiteral("without pictures");
    // A missing archive is not an error; the closing message then says "without pictures".
    if (QFileInfo::exists(archive)) {
        if (const QString problem = extractPictures(archive, dataFolder); !problem.isEmpty())
            return undo(problem);
        pictures = QStringLiteral("with the pictures of ") + archive;
    }
    return StatusMessage::info(
        QStringLiteral("%1 was restored into %2, %3").arg(backupFile, paths.programDir, pictures));
}

} // namespace quorvex
