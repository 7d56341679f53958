// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the whole vCard import into a database in memory: any bytes must be
// imported or refused without a crash, a hang or unbounded memory; an import stores exactly
// the cards it reports, a refused one stores nothing, and no photo is left behind by either.
#include "FuzzSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/vcard/VCardTransfer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>

using namespace quorvex;
using namespace quorvex::fuzz;

namespace {

QTemporaryDir& pictureFolder()
{
    static QTemporaryDir dir(scratchFolderTemplate("vcard-import-fuzz"));
    return dir;
}

Database& database()
{
    static Database db;
    if (!db.isOpen()) {
        require(db.open(QStringLiteral(":memory:")), "the database opens");
        createMissingTables(db);
    }
    return db;
}

int addressCount(Database& db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM addresses")).toInt();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication<QGuiApplication>("vcard_import_fuzz");
    require(pictureFolder().isValid(), "the picture folder is there");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Database& db = database();
    const QString folder = pictureFolder().path();
    const VCardImport result = importVCards(
        db, folder, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const int stored = addressCount(db);
    const int photos = int(QDir(folder).entryList(QDir::Files).size());
    if (!result.error.isEmpty()) {
        require(result.imported == 0 && stored == 0, "a refused import stores nothing");
        require(photos == 0, "a refused import leaves no photo");
    } else {
        require(result.imported == stored, "an import stores the cards it reports");
        require(int(result.records.size()) == stored, "every stored card is listed");
        const int photo = tableInfo(TableId::Addresses).columnIndex(QStringLiteral("photo"));
        for (const RecordValues& record : result.records) {
            const QString name = record.value(photo);
            require(name.isEmpty() || QFileInfo(QDir(folder).filePath(name)).isFile(),
                "a stored photo name names a picture in the folder");
        }
    }
    require(db.exec(QStringLiteral("DELETE FROM addresses")), "the addresses can be emptied");
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QFile::remove(QDir(folder).filePath(name));
    return 0;
}
