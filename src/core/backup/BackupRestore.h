// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"

#include <QString>

namespace quorvex {

// Restores a database backup, and the pictures archive beside it when there is one, into
// `dataFolder` as a new data folder: the database under Database/ with its usual name, the
// pictures under Pictures/, and the other folders empty. The folder must not exist or be
// empty, so a working data folder is never overwritten. The restored database must pass
// SQLite's quick check. On failure nothing of the restore is left behind.
StatusMessage RestoreBackup(const QString& backupFile, const QString& dataFolder);

} // namespace quorvex
