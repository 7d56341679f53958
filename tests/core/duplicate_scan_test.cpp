// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/documents/DuplicateScan.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Runs the duplicate search over real files in a temporary folder and checks the query that reads
// stored documents from a database. The first test describes six written files and one absent file
// as documents, scans them with a progress callback, splits the groups by kind and compares each
// as a list of record numbers. It then scans the same list with a callback that refuses to go on.
// The second test fills a new database with two rows and reads them back as the kind of list the
// scan takes.
QStringList records(const DuplicateGroup& group)
{
    QStringList list;
    for (const StoredDocument& document : group.members)
        list << document.record;
    return list;
}

} // namespace

TEST(DuplicateScan, GroupsIdenticalFilesAndFlagsSharedFingerprintsWithOtherContents)
{
    TempFolder folder;
    const QByteArray head(50000, 't'); // a common template
    struct File
    {
        const char* name;
        QByteArray content;
    };
    // "same words" has 10 bytes and "other words" 11, so c.pdf stands alone by size. The three
    // scans all have 50010 bytes and differ only after the shared 50000, so neither the size nor
    // the beginning can tell them apart.
    const File files[] = {
        {"a.pdf", "same words"},
        {"b.pdf", "same words"},
        {"c.pdf", "other words"}, // same size as nothing else
        {"scan1.tif", head + "first page"},
        {"scan2.tif", head + "other page"}, // same size, same fingerprint, other contents
        {"scan3.tif", head + "first page"},
    };
    std::vector<StoredDocument> documents;
    int record = 0;
    for (const File& file : files) {
        ASSERT_TRUE(writeFile(folder.file(file.name), file.content));
        documents.push_back({QString::number(++record), file.name, folder.file(file.name)});
    }
    // Never written to disk, so it has to be counted as missing without ending the scan.
    documents.push_back({"7", "gone", folder.file("gone.pdf")});

    QList<std::pair<int, int>> seen;
    const DuplicateScan scan = findDuplicateDocuments(documents, [&](int done, int total) {
        seen.append({done, total});
        return true;
    });
    EXPECT_EQ(scan.missing, 1);
    EXPECT_FALSE(scan.cancelled);
    ASSERT_EQ(scan.groups.size(), 3u);
    // Sorted by kind first because the order of the groups is not part of the check; the order of
    // records inside a group is.
    std::vector<QStringList> same, differing;
    for (const DuplicateGroup& group : scan.groups)
        (group.kind == DuplicateGroup::Kind::SameContents ? same : differing)
            .push_back(records(group));
    ASSERT_EQ(same.size(), 2u);
    EXPECT_TRUE(std::find(same.begin(), same.end(), QStringList({"1", "2"})) != same.end());
    EXPECT_TRUE(std::find(same.begin(), same.end(), QStringList({"4", "6"})) != same.end());
    ASSERT_EQ(differing.size(), 1u);
    // Records 4 and 6 appear twice: as a pair with the same contents, and here beside record 5.
    EXPECT_EQ(differing[0], QStringList({"4", "5", "6"}));
    // Only the five files that share a size or a fingerprint were hashed.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.back(), std::make_pair(5, 5));

    // A callback that returns false ends the scan, and a cancelled scan hands back no partial
    // groups.
    const DuplicateScan stopped = findDuplicateDocuments(documents, [](int, int) { return false; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.groups.empty());
}

TEST(DuplicateScan, ReadsTheRecordsWithTheirPaths)
{
    TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("t.yvn")).ok);
    ASSERT_TRUE(
        db.exec("INSERT INTO documents(title, directory, filename, md5) VALUES "
                "('One', '/docs/', 'one.txt', 'x'), ('Two', '/docs/sub/', 'two.txt', 'y')"));
    const std::vector<StoredDocument> documents = storedDocuments(db);
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1].record, "2");
    EXPECT_EQ(documents[1].title, "Two");
    // The path is the directory and the filename joined, with the slash coming from the stored
    // directory.
    EXPECT_EQ(documents[1].path, "/docs/sub/two.txt");
}
