// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/Backup.h"
#include "core/status/StatusMessage.h"

#include <QDate>

namespace quorvex {

struct AppPaths;

// The weekday backup of the database and, when `withPictures` holds and that succeeded, the
// weekday archive of the pictures beside it. The message says how both went; a failure of
// either is an error.
StatusMessage BackupDataFolder(
    const AppPaths& paths, const QDate& today, DatabaseOrigin origin, bool withPictures);

} // namespace quorvex
