// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/FolderBackup.h"

#include "core/app/AppPaths.h"
#include "core/backup/PicturesBackup.h"

namespace quorvex {

// Backs up the database first and the pictures only if that succeeded; the joined message keeps
// the pictures' status, so a failed archive makes the whole result an error.
StatusMessage BackupDataFolder(
    const AppPaths& paths, const QDate& today, DatabaseOrigin origin, bool withPictures)
{
    const StatusMessage database = BackupDatabase(paths.databaseFile, today, origin);
    if (!withPictures || database.isError())
        return database;
    StatusMessage pictures = BackupPictures(paths, today);
    pictures.text = database.text + QLatin1String("; ") + pictures.text;
    return pictures;
}

} // namespace quorvex
