#include "app/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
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

// The working folder as the file system names it. Qt reads file names as UTF-8 and puts
// U+FFFD where a byte is not, so a folder whose name is not UTF-8 has no QString that names
// it: turned back into bytes the text names another (usually missing) folder. Such a folder
// is reached through /proc/self/cwd, which the kernel resolves to the folder itself.
QString workingFolder()
{
    const QByteArray native = nativeWorkingFolder();
    const QString decoded = QFile::decodeName(native);
    if (QFile::encodeName(decoded) == native)
        return decoded;
    const QString throughKernel = QStringLiteral("/proc/self/cwd");
    return QFileInfo(throughKernel).isDir() ? throughKernel : decoded;
}

// The data folder named by QUORVEX_DATA (set by the user or by --data), else the working
// folder. A relative name is taken from the working folder.
QString defaultProgramDir()
{
    const QByteArray named = qgetenv("QUORVEX_DATA");
    if (named.isEmpty())
        return workingFolder();
    return QDir::cleanPath(QDir(workingFolder()).absoluteFilePath(QFile::decodeName(named)));
}

} // namespace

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
