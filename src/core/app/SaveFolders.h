// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppPaths.h"

#include <QString>

namespace quorvex {

// Where a save dialog starts for each kind of file ("vcard", "calendar", "spreadsheet"): the
// folder last written to for that kind, kept in the data folder's System folder, else the
// user's Documents folder (the home folder when there is none).
QString saveFolderFor(const AppPaths& paths, const QString& kind);

// Remembers the folder of a file (or the folder itself) just written for that kind.
void rememberSaveFolder(const AppPaths& paths, const QString& kind, const QString& fileOrFolder);

} // namespace quorvex
