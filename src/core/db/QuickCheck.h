// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

// SQLite's quick check of a database file, opened read-only and left unchanged: empty when
// the file passed, otherwise the first thing found wrong ("database disk image is
// malformed", "file is not a database", "row 3 missing from index ...").
QString quickCheckFinding(const QString& databaseFile);

} // namespace quorvex
