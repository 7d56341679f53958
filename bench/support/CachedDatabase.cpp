// SPDX-License-Identifier: GPL-3.0-or-later
#include "CachedDatabase.h"

#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvex::bench {

// Finds a database by its file name alone and fills a new one only when that name is missing, so
// after a change to a generator the old file must be deleted or the name changed.
QString cachedDatabase(const QString& name, const std::function<bool(Database&)>& fill)
{
    const QString dir = QStringLiteral("/tmp/quorvex-bench");
    const QString file = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(file))
        return file;
    QDir().mkpath(dir);
    const QString partial = file + QStringLiteral(".partial");
    // A leftover of a stopped run would otherwise be filled a second time.
    QFile::remove(partial);
    {
        Database db;
        if (!OpenSystemDatabase(db, partial).ok || !fill(db))
            return {};
    }
    QFile::rename(partial, file);
    return file;
}

} // namespace quorvex::bench
