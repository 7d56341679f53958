// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the postcode file reader and the import of what it read into a database
// in memory: any bytes must be read without a crash, a hang or unbounded memory; every entry
// read has a usable postcode, no line is both an entry and unusable, and an import stores
// exactly the entries (or, with none, changes nothing).
#include "FuzzSupport.h"
#include "core/db/Database.h"
#include "core/postcodes/PostcodeFile.h"
#include "core/postcodes/PostcodeList.h"

#include <QCoreApplication>
#include <cstdint>

using namespace quorvex;
using namespace quorvex::fuzz;

namespace {

Database& database()
{
    static Database db;
    if (!db.isOpen()) {
        require(db.open(QStringLiteral(":memory:")), "the database opens");
        require(db.exec(QStringLiteral(
                    "CREATE TABLE postcodes(postcode TEXT, suburb TEXT, state TEXT)")),
            "the table is made");
        require(db.exec(QStringLiteral("INSERT INTO postcodes VALUES('2000', 'SYDNEY', 'NSW')")),
            "the old list is there");
    }
    return db;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication<QCoreApplication>("postcode_file_fuzz");

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PostcodeFile file = parsePostcodeFile(bytes);
    require(file.error.isEmpty() || file.entries.isEmpty(), "a refused file has no entries");
    for (const PostcodeEntry& entry : file.entries) {
        require(isUsablePostcode(entry.postcode), "every entry has a usable postcode");
        require(entry.suburb == entry.suburb.trimmed() && entry.state == entry.state.trimmed(),
            "fields are trimmed");
    }
    for (qsizetype i = 1; i < file.unusable.size(); ++i)
        require(file.unusable[i - 1] < file.unusable[i], "unusable lines come in file order");
    require(file.entries.size() + file.unusable.size() <= bytes.count('\n') + bytes.count('\r') + 1,
        "no more rows than lines");

    Database& db = database();
    const qsizetype before = postcodeCount(db);
    const PostcodeImportResult result = importPostcodes(db, file.entries);
    if (file.entries.isEmpty()) {
        require(!result.ok && postcodeCount(db) == before, "nothing to import changes nothing");
    } else {
        require(result.ok && result.imported == file.entries.size(), "every entry is imported");
        require(postcodeCount(db) == file.entries.size(), "the list is the file's");
    }
    return 0;
}
