// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/SaveFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace quorvex {

namespace {

// Keeps the last save folder for each kind of file in an INI file in the System folder, written
// after a save and read to choose the next starting folder.
QString foldersFile(const AppPaths& paths)
{
    return paths.systemDir + QStringLiteral("Folders.ini");
}

} // namespace

QString saveFolderFor(const AppPaths& paths, const QString& kind)
{
    const QSettings kept(foldersFile(paths), QSettings::IniFormat);
    const QString folder = kept.value(QStringLiteral("save/") + kind).toString();
    // A remembered folder that has since been deleted or unmounted fails isDir(), so the choice
    // falls through to Documents.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberSaveFolder(const AppPaths& paths, const QString& kind, const QString& fileOrFolder)
{
    const QFileInfo info(fileOrFolder);
    // A path that is not an existing directory counts as a file, and its parent folder is kept.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QDir().mkpath(paths.systemDir))
        return;
    QSettings kept(foldersFile(paths), QSettings::IniFormat);
    kept.setValue(QStringLiteral("save/") + kind, folder);
}

} // namespace quorvex
