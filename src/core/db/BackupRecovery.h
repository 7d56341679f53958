// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"

#include <QString>

namespace quorvex {

// The newest weekday backup of databaseFile (by its last write) that passes SQLite's quick
// check; empty when there is none.
QString newestGoodBackup(const QString& databaseFile);

// Puts a copy of backupFile where databaseFile was. The damaged file is kept beside it under
// a free name ("<file>.damaged", "<file>.damaged-2" ...) together with its journal, so that
// the journal is never played into the copy; the backup itself stays where it is. The
// database must not be open. On failure the damaged file is back in its place.
StatusMessage replaceWithBackup(const QString& databaseFile, const QString& backupFile);

} // namespace quorvex
