// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/documents/BatchImport.h"
#include "core/documents/Fingerprint.h"
#include "core/prefs/Preferences.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Imports a real folder tree into a fresh database and compares the summary counters, the messages
// and the stored rows. The database lies beside tree/ and not in it, so an import does not meet
// its own file. Tests put files in place with file(), then call run(), which makes a new
// BatchImport on the same database, so a second run sees what the first one stored. Messages pile
// up over the runs until a test clears them, and errors among them start with "E: ".
class BatchImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without
        // its database.
        ASSERT_TRUE(OpenSystemDatabase(db, folder.file("test.yvn")).ok);
        // The slash at the end is needed, as the tests append relative names directly and expect
        // stored directories to end in one.
        tree = QDir(folder.path()).absolutePath() + "/tree/";
        prefs.baseDocumentDir = tree;
        prefs.useBaseForCategories = 1;
        prefs.baseOwnerName = "Base Owner";
        prefs.useBaseOwner = 1;
    }

    void file(const QString& relative, const QByteArray& content)
    {
        // The name may contain folders that do not exist yet, such as "Taxes/2008/Q1/deep.doc".
        QDir().mkpath(QFileInfo(tree + relative).absolutePath());
        ASSERT_TRUE(writeFile(tree + relative, content));
    }

    // Sets only the message callback, so a test can set exclusions or a progress callback on the
    // import first. The callback refers to this fixture and must not be called after it is gone.
    BatchImportSummary run(BatchImport& import)
    {
        import.message = [this](const StatusMessage& m) {
            messages << (m.isError() ? "E: " : "") + m.text;
    };
    return import.run(tree);
}

// The fixed date reappears in the stored rows as "05/03/2009", day first.
BatchImportSummary
run()
{
    BatchImport import(db, prefs, QDate(2009, 3, 5));
    return run(import);
}

// The values fill the question marks in the statement, so names with quotes or line breaks need no
// escaping.
QString value(const QString& sql, const QStringList& values = {})
{
    return db.scalar(sql, values);
}

// Declared before db and so destroyed after it: the database object is gone before the folder that
// holds its file.
TempFolder folder;
Database db;
Preferences prefs;
QString tree;
QStringList messages;
}; // namespace

} // namespace

TEST_F(BatchImportTest, StoresEveryFileBreadthFirstWithItsValuesAndASecondRunAddsNothing)
{
    file("top.txt", "top");
    file("Taxes/it's \"q\" a b.tar.gz", "taxes");
    file("Taxes/2008/new\nline.pdf", "2008");
    file("Taxes/2008/Q1/deep.doc", "deep");

    const BatchImportSummary first = run();
    EXPECT_TRUE(first.committed);
    EXPECT_EQ(first.files, 4);
    EXPECT_EQ(first.added, 4);
    EXPECT_EQ(first.errors, 0);
    // One title per folder level, from the top down, which shows the breadth-first order. Only the
    // part after the last dot is cut off, so "b.tar.gz" gives "b.tar".
    EXPECT_EQ(messages,
        QStringList({"New document [top]", "New document [it's \"q\" a b.tar]",
            "New document [new\nline]", "New document [deep]"}));

    Statement st
        = db.prepare("SELECT * FROM documents WHERE filename=?", {"it's \"q\" a b.tar.gz"});
    ASSERT_TRUE(st.next());
    QStringList row;
    // The 22 columns are read by position, so a changed column order in the table has to be
    // followed in the checks below.
    for (int i = 0; i < 22; ++i)
        row << st.text(i);
    EXPECT_EQ(row.mid(0, 2), QStringList({"05/03/2009", "00/00/0000"}));
    EXPECT_TRUE(row[2].startsWith("P"));
    EXPECT_EQ(row.mid(3, 8),
        QStringList({"it's \"q\" a b.tar", "Base Owner", "Yes", "Taxes", "",
            "Batch imported document", "it's \"q\" a b.tar.gz", tree + "Taxes/"}));
    // The content "taxes" is five bytes long.
    EXPECT_EQ(row[11], "5 Byte");
    EXPECT_EQ(row[12], MD5PartCheck(tree + "Taxes/it's \"q\" a b.tar.gz"));
    EXPECT_EQ(row.mid(16), QStringList({"0", "0", "0", "0", "1", "No"}));
    // deep.doc lies three folders down, one more than category and subcategory can name, and both
    // stay empty; the file two folders down gets "Taxes" and "2008".
    EXPECT_EQ(
        value("SELECT category || '|' || subcategory FROM documents WHERE title='deep'"), "|");
    EXPECT_EQ(
        value("SELECT category || '|' || subcategory FROM documents WHERE title=?", {"new\nline"}),
        "Taxes|2008");

    messages.clear();
    const BatchImportSummary second = run();
    EXPECT_EQ(second.files, 4);
    EXPECT_EQ(second.added + second.moved + second.copies, 0);
    EXPECT_EQ(second.known, 4);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(value("SELECT count(*) FROM documents"), "4");
    // Files already known have no place in this line, so four of them give only zeros.
    EXPECT_EQ(second.line(),
        "Batch import of 4 files: 0 new, 0 moved, 0 copies skipped, 0 unreadable, 0 errors");
}

TEST_F(BatchImportTest, AMovedFileMovesItsRecordAndACopyIsListedWithTheRecordItWasTakenFor)
{
    // Both scans are 50 003 bytes long and differ only in the last three, "one" and "two", which
    // lie beyond the part that decides whether they count as the same.
    QByteArray head(50000, 'h');
    file("a/report.pdf", "report");
    file("a/scan1.tif", head + "one");
    ASSERT_EQ(run().added, 2);
    db.exec("UPDATE documents SET title='Kept title', note='mine' WHERE filename='report.pdf'");

    ASSERT_TRUE(QDir(tree).mkpath("b"));
    // The old path no longer exists, so the same content under a new one counts as moved;
    // scan1.tif is still in its place, so scan2.tif counts as a copy.
    ASSERT_TRUE(QFile::rename(tree + "a/report.pdf", tree + "b/moved report.pdf"));
    file("b/scan2.tif", head + "two"); // the same first 50 000 bytes
    messages.clear();
    const BatchImportSummary summary = run();
    EXPECT_EQ(summary.moved, 1);
    EXPECT_EQ(summary.copies, 1);
    EXPECT_EQ(summary.added, 0);
    // The message names the moved file, while the record keeps the title the user gave it.
    EXPECT_TRUE(messages.contains("Old document updated to [moved report]"));
    EXPECT_EQ(value("SELECT filename || '|' || directory || '|' || title || '|' || note FROM "
                    "documents WHERE md5=?",
                  {MD5PartCheck(tree + "b/moved report.pdf")}),
        "moved report.pdf|" + tree + "b/|Kept title|mine");
    // ASSERT, because the list is indexed below and must not be empty.
    ASSERT_EQ(summary.copyList.size(), 1);
    const QString scan1 = value("SELECT record FROM documents WHERE filename='scan1.tif'");
    EXPECT_EQ(
        summary.copyList[0], tree + "b/scan2.tif is a copy of [scan1] (record " + scan1 + ")");
    EXPECT_EQ(value("SELECT count(*) FROM documents"), "2");
}

TEST_F(BatchImportTest, FilesWithoutAFingerprintAreNeverAnIdentity)
{
    file("empty1", "");
    file("sub/empty2", "");
    // Permissions do not stop root from reading.
    const bool canLock = geteuid() != 0;
    if (canLock) {
        file("locked", "secret");
        QFile::setPermissions(tree + "locked", QFileDevice::Permissions{});
    }
    const BatchImportSummary summary = run();
    EXPECT_EQ(summary.files, canLock ? 3 : 2);
    EXPECT_EQ(summary.added, 1); // the first file without a fingerprint
    EXPECT_EQ(summary.notFingerprinted, canLock ? 2 : 1);
    EXPECT_EQ(summary.copies + summary.moved, 0);
    if (canLock) {
        EXPECT_EQ(summary.unreadable, 1);
        EXPECT_TRUE(messages.contains("E: Could not read " + tree + "locked"));
    }
    EXPECT_EQ(value("SELECT count(*) FROM documents WHERE md5=''"), "1");

    // Removing the stored empty file does not let another empty file take over its record.
    const QString stored = value("SELECT directory || filename FROM documents");
    // A stored path that is gone and another file with the same empty fingerprint look just like a
    // move; it must not be taken for one.
    QFile::remove(stored);
    const BatchImportSummary again = run();
    EXPECT_EQ(again.moved, 0);
    EXPECT_EQ(value("SELECT directory || filename FROM documents"), stored);
}

TEST_F(BatchImportTest, LinksFifosAndTheDataFolderAreNotFollowedOrRead)
{
    file("real/doc.txt", "doc");
    // A link back to the tree itself; following it would lead round in a circle.
    ASSERT_TRUE(QFile::link(tree, tree + "real/loop"));
    ASSERT_TRUE(QFile::link(folder.path(), tree + "outside"));
    // Opening a pipe for reading waits until something writes to it, so an import that tried would
    // hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(tree + "pipe").constData(), 0600), 0);
    file("Data/Database/own.yvn", "the program's own files");
    file("Data/Pictures/Address/ann.jpg", "a picture");
    // Another data folder in use holds its lock file.
    file("Other/Quorvex.lock", "123");
    file("Other/System/prefs.ini", "[Main]");

    BatchImport import(db, prefs, QDate(2009, 3, 5));
    import.exclude(tree + "Data");
    const BatchImportSummary summary = run(import);
    EXPECT_TRUE(summary.committed);
    // The skipped entries are not even counted; only real/doc.txt is.
    EXPECT_EQ(summary.files, 1);
    EXPECT_EQ(value("SELECT filename FROM documents"), "doc.txt");
}

TEST_F(BatchImportTest, CancelKeepsWhatWasStoredAndAFailedInsertIsAnError)
{
    for (int i = 0; i < 5; ++i)
        file(QString("f%1.txt").arg(i), QByteArray::number(i));
    BatchImport import(db, prefs, QDate(2009, 3, 5));
    import.progress = [](int count, const QString&) { return count < 2;
};
// The progress callback returns false once the count reaches 2, which stops the run; the two files
// stored by then are committed.
const BatchImportSummary cancelled = run(import);
EXPECT_TRUE(cancelled.cancelled);
EXPECT_TRUE(cancelled.committed);
EXPECT_EQ(cancelled.added, 2);
EXPECT_TRUE(cancelled.line().startsWith("Batch import cancelled after 2 files: 2 new"));
EXPECT_EQ(value("SELECT count(*) FROM documents"), "2");

// A temporary trigger exists only in this connection and refuses every new document, so the 3
// files left over from the cancelled run each give an error.
ASSERT_TRUE(db.exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON documents "
                    "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
messages.clear();
const BatchImportSummary refused = run();
EXPECT_EQ(refused.errors, 3);
EXPECT_EQ(refused.added, 0);
EXPECT_EQ(messages.count("E: disk says no"), 3) << messages.join("; ").toStdString();
EXPECT_FALSE(messages.join("").contains("Old document updated"));
}

TEST_F(BatchImportTest, ANameThatIsNotUtf8IsReportedNotSkippedSilently)
{
    file("plain.txt", "plain");
    // The byte E9 followed by a space is not valid UTF-8, and FF never is. The name is built from
    // raw bytes and opened with fopen, so no conversion can alter it.
    const QByteArray raw = QFile::encodeName(tree) + "caf\xe9 \xff.txt";
    FILE* out = std::fopen(raw.constData(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("latin-1 name", out);
    std::fclose(out);

    const BatchImportSummary summary = run();
    // The file with the unusable name counts among the files met, but only plain.txt is added.
    EXPECT_EQ(summary.files, 2);
    EXPECT_EQ(summary.added, 1);
    EXPECT_EQ(summary.unreadable, 1);
    EXPECT_EQ(messages.filter("(its name is not valid UTF-8)").size(), 1)
        << messages.join("; ").toStdString();
}
