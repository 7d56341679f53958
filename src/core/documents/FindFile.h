// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

// The full path of the first regular file named exactly `fileName` in `directory` or, when
// `recurse`, depth first in its folders; the empty text when there is none. A file in a
// folder wins over any in its subfolders. Symlinked folders are not entered, so a link loop
// cannot trap the search.
QString FindFile(const QString& fileName, const QString& directory, bool recurse);

} // namespace quorvex
