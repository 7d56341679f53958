// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"

#include <QDate>
#include <QString>

namespace quorvex {

struct AppPaths;

// The pictures archive that goes with a database backup: backupFile + ".pictures.tar".
QString picturesArchiveFor(const QString& backupFile);

// Writes the weekday archive of the Pictures folder beside the weekday database backup
// (Database/<name>.<Day>.pictures.tar), paths inside it starting "Pictures/". It is written
// to a temporary file and renamed over that day's earlier archive only when complete, so an
// interrupted backup keeps the earlier one.
StatusMessage BackupPictures(const AppPaths& paths, const QDate& today);

} // namespace quorvex
