// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace quorvex {

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QByteArray nativeWorkingFolder()
{
    char* cwd = ::getcwd(nullptr, 0);
    const QByteArray native(cwd ? cwd : "");
    std::free(cwd);
    return native;
}

// A folder named by its bytes. Qt reads file names as UTF-8 and puts U+FFFD where a byte is
// not, so a folder whose name is not UTF-8 has no QString that names it: turned back into
// bytes the text names another (usually missing) folder. Such a folder is reached through a
// path the kernel resolves to the folder itself: /proc/self/cwd for the working folder, a
// descriptor kept open for the rest of the run for a named one.
QString folderNamedBy(const QByteArray& native)
{
    const QString decoded = QFile::decodeName(native);
    if (QFile::encodeName(decoded) == native)
        return decoded;
    if (native == nativeWorkingFolder()) {
        const QString throughKernel = QStringLiteral("/proc/self/cwd");
        return QFileInfo(throughKernel).isDir() ? throughKernel : decoded;
    }
    static QMutex guard;
    static QHash<QByteArray, QString> opened;
    const QMutexLocker lock(&guard);
    if (const auto known = opened.constFind(native); known != opened.cend())
        return *known;
    const int fd = ::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return decoded; // missing: whoever uses it reports that
    const QString throughKernel = QStringLiteral("/proc/self/fd/%1").arg(fd);
    opened.insert(native, throughKernel);
    return throughKernel;
}

bool holdsDataFolder(const QString& folder)
{
    return QFileInfo(
        withSlash(folder) + QStringLiteral("Database/") + QString::fromLatin1(AppPaths::FileStem))
        .isFile();
}

// The data folder named by QUORVEX_DATA (set by the user or by --data); else the working
// folder when it already holds a data folder; else the desktop's per-user data folder. A
// terminal starts in the user's home, which must not fill up with the program's folders.
QString defaultProgramDir()
{
    QByteArray named = qgetenv(AppPaths::DataFolderVariable);
    if (!named.isEmpty()) {
        if (!named.startsWith('/'))
            named = nativeWorkingFolder() + '/' + named;
        return QDir::cleanPath(folderNamedBy(named));
    }
    const QString working = folderNamedBy(nativeWorkingFolder());
    return holdsDataFolder(working) ? working : AppPaths::userDataFolder();
}

} // namespace

QString AppPaths::userDataFolder()
{
    // GenericDataLocation is $XDG_DATA_HOME, or ~/.local/share when that is unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quorvex");
}

QString AppPaths::shownProgramDir() const
{
    if (!programDir.startsWith(QLatin1String("/proc/self/")))
        return programDir;
    return withSlash(QFileInfo(programDir.chopped(1)).symLinkTarget());
}

AppPaths AppPaths::forProgramDir(const QString& programDir)
{
    AppPaths p;
    p.programDir
        = withSlash(programDir.isEmpty() ? defaultProgramDir() : QDir(programDir).absolutePath());
    p.tempDir = p.programDir + QStringLiteral("Temporary/");
    p.helpDir = p.programDir + QStringLiteral("Helpfiles/");
    p.systemDir = p.programDir + QStringLiteral("System/");
    p.databaseDir = p.programDir + QStringLiteral("Database/");
    p.picturesDir = p.programDir + QStringLiteral("Pictures/");

    p.addressPictures = p.picturesDir + QStringLiteral("Address/");
    p.batteryPictures = p.picturesDir + QStringLiteral("Battery/");
    p.bookPictures = p.picturesDir + QStringLiteral("Book/");
    p.gadgetPictures = p.picturesDir + QStringLiteral("Gadget/");
    p.inventoryPictures = p.picturesDir + QStringLiteral("Inventory/");
    p.recipePictures = p.picturesDir + QStringLiteral("Recipes/");
    p.shoppingPictures = p.picturesDir + QStringLiteral("Shopping/");

    const QString stem = QString::fromLatin1(FileStem);
    p.databaseFile = p.databaseDir + stem;
    p.preferencesFile = p.systemDir + stem + QStringLiteral(".Ini");
    p.helpFile = p.helpDir + stem + QStringLiteral(".chm");
    p.filterFile = p.systemDir + stem + QStringLiteral(".Flt");
    p.bookReplyFile = p.tempDir + stem + QStringLiteral(".xml");
    p.lockFile = p.programDir + QLatin1String(LockFileName);
    return p;
}

QStringList AppPaths::directories() const
{
    return {tempDir, helpDir, systemDir, databaseDir, picturesDir, addressPictures, batteryPictures,
        bookPictures, gadgetPictures, inventoryPictures, recipePictures, shoppingPictures};
}

void AppPaths::createDirectories() const
{
    for (const QString& dir : directories())
        QDir().mkpath(dir);
}

} // namespace quorvex
