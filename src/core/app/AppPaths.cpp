#include "app/AppPaths.h"

#include <QDir>

namespace quorvex {

namespace {
QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

AppPaths AppPaths::forProgramDir(const QString& programDir)
{
    AppPaths p;
    p.programDir = withSlash(programDir.isEmpty() ? QDir::currentPath() : QDir(programDir).absolutePath());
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
    return p;
}

QStringList AppPaths::directories() const
{
    return {tempDir, helpDir, systemDir, databaseDir, picturesDir, addressPictures,
        batteryPictures, bookPictures, gadgetPictures, inventoryPictures, recipePictures,
        shoppingPictures};
}

void AppPaths::createDirectories() const
{
    for (const QString& dir : directories())
        QDir().mkpath(dir);
}

} // namespace quorvex
