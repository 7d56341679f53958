// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace quorvex {
class Database;
}

namespace quorvex::bench {

// The generated database /tmp/quorvex-bench/<name>, made by `fill` on a new database the
// first time and kept for later runs (written beside it and renamed when complete, so a run
// stopped halfway leaves nothing to reuse). Empty when it could not be made.
QString cachedDatabase(const QString& name, const std::function<bool(Database&)>& fill);

} // namespace quorvex::bench
