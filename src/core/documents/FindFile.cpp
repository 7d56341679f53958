// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/FindFile.h"

#include <QDirIterator>
#include <QFileInfo>

namespace quorvex {

// Looks for a file by exact name in one folder, then calls itself on each subfolder until one
// search returns a path.
QString FindFile(const QString& fileName, const QString& directory, bool recurse)
{
    // A name containing "/" would point into another folder, so it matches nothing.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return {};
    QString folder = directory;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    const QFileInfo here(folder + fileName);
    // isFile() follows links, so a symlink to a regular file is a match, unlike a symlinked folder
    // below.
    if (here.isFile())
        return here.filePath();
    if (!recurse)
        return {};

    QDirIterator entries(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.isSymLink())
            continue;
        const QString found = FindFile(fileName, entry.filePath(), true);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace quorvex
