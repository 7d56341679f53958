// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/documents/CategoryRule.h"
#include "core/documents/DocumentFile.h"
#include "core/documents/FindFile.h"
#include "core/documents/Fingerprint.h"
#include "core/prefs/Preferences.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// The expected digest, worked out with Qt alone so that it does not depend on the code under test.
QString md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Repeats a run of 23 byte values, 'a' to 'w' with the default seed. As 23 does not divide 50000,
// blocks read in the wrong order or twice would change the digest.
QByteArray pattern(qsizetype size, char seed = 'a')
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 23);
    return bytes;
}

} // namespace

TEST(Fingerprint, CoversTheFirst50000BytesAsLowerCaseHex)
{
    TempFolder folder;
    const QByteArray head = pattern(50000);
    ASSERT_TRUE(writeFile(folder.file("exact"), head));
    // One byte past the limit is enough to show where reading stops: this file must give the
    // digest of "exact".
    ASSERT_TRUE(writeFile(folder.file("longer"), head + "X"));
    ASSERT_TRUE(writeFile(folder.file("short"), "abc"));

    EXPECT_EQ(MD5PartCheck(folder.file("short")), "900150983cd24fb0d6963f7d28e17f72"); // RFC 1321
    EXPECT_EQ(MD5PartCheck(folder.file("exact")), md5Of(head));
    EXPECT_EQ(MD5PartCheck(folder.file("longer")), md5Of(head));
    // A byte changed inside the covered part changes it.
    QByteArray changed = head;
    // The last covered byte, index 49999. It was 'u' (49999 % 23 is 20), and 'Z' does not occur in
    // the pattern, so the content really changes.
    changed[49999] = 'Z';
    ASSERT_TRUE(writeFile(folder.file("changed"), changed));
    EXPECT_NE(MD5PartCheck(folder.file("changed")), md5Of(head));
}

TEST(Fingerprint, NothingToDigestGivesTheEmptyTextAndSaysWhy)
{
    TempFolder folder;
    ASSERT_TRUE(writeFile(folder.file("empty"), {}));
    ASSERT_TRUE(writeFile(folder.file("locked"), "secret"));
    // No permission at all, which stops an ordinary user but not root. The expected state for
    // "locked" therefore depends on who runs the test.
    QFile::setPermissions(folder.file("locked"), QFileDevice::Permissions{});
    // Opening a pipe for reading waits until somebody writes to it, so a fingerprint that tried
    // would hang the test here.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.file("fifo")).constData(), 0600), 0);
    QDir(folder.path()).mkdir("sub");

    struct Case
    {
        const char* name;
        Fingerprint::State state;
    };
    // Missing covers whatever is not a regular file, so a folder and a pipe share it with a name
    // that does not exist. An empty file is there and has its own state.
    const Case cases[] = {
        {"empty", Fingerprint::State::Empty},
        {"missing", Fingerprint::State::Missing},
        {"sub", Fingerprint::State::Missing},
        {"fifo", Fingerprint::State::Missing}, // never opened, so it cannot block
        {"locked", geteuid() == 0 ? Fingerprint::State::Read : Fingerprint::State::Unreadable},
    };
    for (const Case& c : cases) {
        const Fingerprint print = fingerprintFile(folder.file(c.name));
        // Compared as numbers so that a failure prints readable values.
        EXPECT_EQ(int(print.state), int(c.state)) << c.name;
        // Run as root, "locked" is read and has a real digest, so the empty text is expected of
        // the other states alone.
        if (c.state != Fingerprint::State::Read) {
            EXPECT_EQ(print.md5, "") << c.name;
        }
    }
}

TEST(Fingerprint, AHugeSparseFileReadsOnlyItsHead)
{
    TempFolder folder;
    QFile big(folder.file("big.iso"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Growing a file by resize() writes no data, so it takes next to no disk space and its holes
    // read as zero bytes. The cast comes before the shift because 4 << 30 does not fit an int.
    ASSERT_TRUE(big.resize(qint64(4) << 30)); // 4 GB of holes
    big.close();
    EXPECT_EQ(MD5PartCheck(big.fileName()), md5Of(QByteArray(50000, '\0')));
    // The size is that of the whole file, 4294967296 bytes, which needs more than 32 bits.
    EXPECT_EQ(readDocumentFile(big.fileName()).size, qint64(4) << 30);
}

TEST(DocumentFile, ReadsNamesAndAttributesTheLinuxWay)
{
    TempFolder folder;
    ASSERT_TRUE(writeFile(folder.file(".hidden.tar.gz"), "x"));
    ASSERT_TRUE(writeFile(folder.file("plain"), "y"));
    // Taking away the write permission is what makes the file read-only.
    QFile::setPermissions(folder.file("plain"), QFileDevice::ReadOwner);

    const DocumentFile hidden = readDocumentFile(folder.file(".hidden.tar.gz"));
    EXPECT_EQ(hidden.fileName, ".hidden.tar.gz");
    // The directory is absolute and ends in "/", the form categoriesFor() is given in the tests
    // below.
    EXPECT_EQ(hidden.directory, QDir(folder.path()).absolutePath() + "/");
    EXPECT_TRUE(hidden.hidden);
    EXPECT_FALSE(hidden.normal);
    EXPECT_FALSE(hidden.readOnly);
    EXPECT_EQ(hidden.modified, QDate::currentDate());
    EXPECT_TRUE(hidden.created.isValid());

    const DocumentFile plain = readDocumentFile(folder.file("plain"));
    EXPECT_TRUE(plain.readOnly);
    EXPECT_FALSE(plain.archive);
    EXPECT_FALSE(plain.system);
    // Being read-only is enough to make a file not normal, just as being hidden was for the first
    // one.
    EXPECT_FALSE(plain.normal);

    // Just the last extension is dropped, and a name without one stays whole.
    EXPECT_EQ(documentTitle("archive.tar.gz"), "archive.tar");
    EXPECT_EQ(documentTitle("README"), "README");
    // "P", then day, month, year, hour, minute and second, padded with zeros: 05 03 2009 07 08 09.
    EXPECT_EQ(documentNumber(QDateTime(QDate(2009, 3, 5), QTime(7, 8, 9))), "P05032009070809");
}

TEST(CategoryRule, TakesFolderNamesOneAndTwoLevelsBelowTheBase)
{
    // No category means that no result at all is expected. A category without a subcategory is the
    // folder one level below the base.
    struct Case
    {
        const char* base;
        const char* directory;
        std::optional<QString> category;
        std::optional<QString> subcategory;
    };
    const Case cases[] = {
        {"/docs/", "/docs/Taxes/2008/", "Taxes", "2008"},
        {"/docs/", "/docs/Taxes/", "Taxes", std::nullopt},
        {"/docs/", "/docs/", std::nullopt, std::nullopt},
        {"/docs/", "/docs/Taxes/2008/Q1/", std::nullopt, std::nullopt},
        // Depths only: a tree elsewhere at the same depth gets its own folder names.
        {"/docs/", "/other/Bills/", "Bills", std::nullopt},
        // A base without its trailing "/" counts one less, so the names come one level higher.
        {"/docs", "/docs/Taxes/", "docs", "Taxes"},
    };
    for (const Case& c : cases) {
        const auto result
            = categoriesFor(QString::fromUtf8(c.base), QString::fromUtf8(c.directory));
        // Fatal on a mismatch, because the lines below read c.category whenever there is a result.
        ASSERT_EQ(result.has_value(), c.category.has_value()) << c.directory;
        if (result) {
            EXPECT_EQ(result->category, *c.category) << c.directory;
            EXPECT_EQ(result->subcategory, c.subcategory) << c.directory;
        }
    }

    // The overload for preferences needs both the switch and a base folder: it gives nothing with
    // the switch off, and nothing with it on but the base cleared.
    Preferences prefs;
    prefs.baseDocumentDir = "/docs/";
    prefs.useBaseForCategories = 0;
    EXPECT_FALSE(categoriesFor(prefs, "/docs/Taxes/"));
    prefs.useBaseForCategories = 1;
    EXPECT_TRUE(categoriesFor(prefs, "/docs/Taxes/"));
    prefs.baseDocumentDir.clear();
    EXPECT_FALSE(categoriesFor(prefs, "/docs/Taxes/"));
}

TEST(FindFile, FindsExactNamesDepthFirstWithoutFollowingLinks)
{
    TempFolder folder;
    QDir root(folder.path());
    ASSERT_TRUE(root.mkpath("a/deep/er"));
    ASSERT_TRUE(root.mkpath("b"));
    ASSERT_TRUE(writeFile(folder.file("a/deep/er/report.pdf"), "1"));
    ASSERT_TRUE(writeFile(folder.file("b/notes[1]*.txt"), "2"));
    // A folder whose name is searched for below, to show that a match must be a file.
    ASSERT_TRUE(root.mkpath("a/report.pdf.d"));
    // A link back to the top would loop forever if it were followed.
    ASSERT_TRUE(QFile::link(folder.path(), folder.file("a/loop")));

    // The last argument asks for the folders below as well. With false just the given folder is
    // looked at, and the file lies three levels down.
    EXPECT_EQ(FindFile("report.pdf", folder.path(), true), folder.file("a/deep/er/report.pdf"));
    EXPECT_EQ(FindFile("report.pdf", folder.path(), false), "");
    // Brackets and a star are legal in Linux file names. Read as a pattern, this name would not
    // match itself.
    EXPECT_EQ(FindFile("notes[1]*.txt", folder.path(), true), folder.file("b/notes[1]*.txt"));
    // Names are not patterns, and folders are not files.
    EXPECT_EQ(FindFile("*.pdf", folder.path(), true), "");
    EXPECT_EQ(FindFile("report.pdf.d", folder.path(), true), "");
    EXPECT_EQ(FindFile("missing", folder.path(), true), "");

    // A file of that name in the folder itself wins over any below it.
    ASSERT_TRUE(writeFile(folder.file("report.pdf"), "top"));
    // The trailing "/" on the folder must not show up doubled in the path returned.
    EXPECT_EQ(FindFile("report.pdf", folder.path() + "/", true), folder.file("report.pdf"));
}
