// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Backup.h"
#include "core/db/Database.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Runs BackupDatabase on real SQLite files and checks the status message, the rows in the weekday
// copy and often the whole folder listing, where a leftover temporary file or journal would show.
// The date is passed in, so a call with Thursday concerns the .Thu file on whatever day the tests
// run. Where an earlier copy must survive, a good backup is made first, then the source is changed
// or locked, and the row count of the copy tells whether it was replaced. The last test covers
// VacuumDatabase, which reports through the same kind of message.
const QDate Thursday(2009, 3, 5);

// The result is text, either the count or the reason the file did not open, so a failed comparison
// shows why.
QString countRows(const QString& file)
{
    Database db;
    if (!db.open(file, Database::OpenMode::ExistingOnly))
        return QStringLiteral("unopenable: ") + db.lastError();
    return db.scalar(QStringLiteral("SELECT count(*) FROM items"));
}

// A failed ASSERT here ends only this helper; the calling test is marked as failed but runs on.
// The stored names are the plain row numbers, which keeps them short: the crash test tells old
// rows from changed ones by that length.
void makeDatabase(const QString& file, int rows)
{
    Database db;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE items(name TEXT)")));
    // One transaction around the loop spares a separate commit to disk for each row.
    Transaction transaction(db);
    for (int i = 0; i < rows; ++i)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO items VALUES(?)"), {QString::number(i)}));
    ASSERT_TRUE(transaction.commit());
}

} // namespace

TEST(Backup, FileIsNamedAfterTheWeekday)
{
    // The dots and spaces in the name matter: the weekday is added after the whole name, and
    // ".yvn" is not replaced.
    const QString db = "/data/Yalvorn Quorvex v1.11.0.yvn";
    const std::pair<QDate, const char*> cases[] = {{QDate(2009, 3, 1), ".Sun"},
        {QDate(2009, 3, 2), ".Mon"}, {QDate(2009, 3, 3), ".Tue"}, {QDate(2009, 3, 4), ".Wed"},
        {QDate(2009, 3, 5), ".Thu"}, {QDate(2009, 3, 6), ".Fri"}, {QDate(2009, 3, 7), ".Sat"}};
    for (const auto& [day, suffix] : cases)
        EXPECT_EQ(backupFileName(db, day), db + suffix) << suffix;
}

TEST(Backup, CopiesTheDatabaseAndReportsIt)
{
    test::TempFolder dir;
    const QString file = dir.file("Yalvorn Quorvex v1.11.0.yvn");
    makeDatabase(file, 3);
    // Temporary copies that killed backups left behind go; other files stay.
    for (const char* name : {"Yalvorn Quorvex v1.11.0.yvn.Thu.a1B2c3",
             "Yalvorn Quorvex v1.11.0.yvn.Mon.Zz9Yx8", "notes.Thu.abcdef"})
        ASSERT_TRUE(test::writeFile(dir.file(name), QByteArray(4096, 'x')));

    // The two leftovers to be removed carry the database's name, a weekday and six more
    // characters, and the Mon one goes although this backup is for Thursday. "notes.Thu.abcdef"
    // has the same ending but another file's name, so it has to stay.
    const StatusMessage message = BackupDatabase(file, Thursday);
    EXPECT_EQ(message.kind, StatusKind::Info);
    EXPECT_EQ(message.text, file + " was successfully backed up");
    EXPECT_EQ(countRows(file + ".Thu"), QString("3"));
    // Only the database and its backup: no temporary copy or journal left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
        QStringList({"notes.Thu.abcdef", "Yalvorn Quorvex v1.11.0.yvn",
            "Yalvorn Quorvex v1.11.0.yvn.Thu"}));
}

TEST(Backup, SameWeekdayReplacesTheEarlierCopyAndOtherDaysAreKept)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 1);
    ASSERT_FALSE(BackupDatabase(file, Thursday).isError());
    ASSERT_FALSE(BackupDatabase(file, Thursday.addDays(1)).isError());
    {
        Database db;
        ASSERT_TRUE(db.open(file));
        // Added after both backups, so only a copy made later can hold this second row.
        ASSERT_TRUE(db.exec("INSERT INTO items VALUES('later')"));
    }
    // Seven days on is 12 March, a Thursday again, so the .Thu copy is overwritten and goes from 1
    // row to 2, while .Fri stays at 1.
    ASSERT_FALSE(BackupDatabase(file, Thursday.addDays(7)).isError());
    EXPECT_EQ(countRows(file + ".Thu"), QString("2"));
    EXPECT_EQ(countRows(file + ".Fri"), QString("1"));
    // The database, .Thu and .Fri.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(Backup, CopyIsConsistentWhileTheProgramsConnectionWrites)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 2);

    Database open;
    ASSERT_TRUE(open.open(file));
    // Committed while the connection stays open: in the copy.
    ASSERT_TRUE(open.exec("INSERT INTO items VALUES('committed')"));
    // Not yet committed: not in the copy.
    ASSERT_TRUE(open.beginTransaction());
    // This change is small enough to stay in the connection's cache, so the file can still be read
    // by others; the test with the large change below shows the opposite case.
    ASSERT_TRUE(open.exec("INSERT INTO items VALUES('pending')"));
    ASSERT_TRUE(open.exec("CREATE TABLE more(x TEXT)"));

    const StatusMessage message = BackupDatabase(file, Thursday);
    ASSERT_EQ(message.kind, StatusKind::Info) << message.text.toStdString();
    {
        Database copy;
        ASSERT_TRUE(copy.open(file + ".Thu", Database::OpenMode::ExistingOnly));
        EXPECT_EQ(copy.scalar("PRAGMA integrity_check"), QString("ok"));
        // The 2 rows from the start and the committed one; the pending row would make it 4.
        EXPECT_EQ(copy.scalar("SELECT count(*) FROM items"), QString("3"));
        EXPECT_FALSE(copy.tableNames().contains("more"));
    }

    ASSERT_TRUE(open.commit());
    // The same call after the commit now finds the fourth row, so the earlier result came from the
    // open transaction and not from a stale copy.
    ASSERT_FALSE(BackupDatabase(file, Thursday).isError());
    EXPECT_EQ(countRows(file + ".Thu"), QString("4"));
    // The program's connection goes on working after the backups.
    EXPECT_TRUE(open.exec("INSERT INTO items VALUES('after')"));
}

TEST(Backup, FileLockedByALargeChangeFailsAndKeepsTheEarlierCopy)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 2);
    ASSERT_FALSE(BackupDatabase(file, Thursday).isError());

    Database open;
    ASSERT_TRUE(open.open(file));
    // Ten pages are so few that the insert below must write changed pages to the file before the
    // commit.
    ASSERT_TRUE(open.exec("PRAGMA cache_size = 10"));
    ASSERT_TRUE(open.beginTransaction());
    // Far more than the cache holds: the change is spilled into the file under an exclusive
    // lock, so no consistent copy can be read until it ends.
    ASSERT_TRUE(open.exec("CREATE TABLE big(x TEXT)"));
    // 500 random bytes become 1000 hex digits, so 2000 rows make about 2 MB.
    ASSERT_TRUE(open.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < 2000) INSERT INTO big SELECT hex(randomblob(500)) FROM n"));

    const StatusMessage message = BackupDatabase(file, Thursday);
    EXPECT_EQ(message.kind, StatusKind::Error);
    EXPECT_EQ(message.text,
        file
            + " could not be backed up: the database file is locked by another program; "
              "db.yvn.Thu is kept");
    // Ends the transaction before the folder is listed, since its journal would otherwise appear
    // there as a third file.
    open.rollback();
    EXPECT_EQ(countRows(file + ".Thu"), QString("2"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"db.yvn", "db.yvn.Thu"}));
}

TEST(Backup, MissingOrInvalidDatabaseIsAnErrorAndCreatesNothing)
{
    test::TempFolder dir;
    const QString missing = dir.file("missing.yvn");
    // Opening a database in the default mode creates the file, as makeDatabase relies on, so the
    // empty listing shows that the backup did not open a missing source that way.
    const StatusMessage message = BackupDatabase(missing, Thursday);
    EXPECT_EQ(message.kind, StatusKind::Error);
    EXPECT_EQ(message.text, missing + " could not be backed up: the file does not exist");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    const QString notDb = dir.file("notes.yvn");
    {
        QFile f(notDb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The whole text is compared: with no earlier Thursday copy the message ends after the reason
    // and has no "is kept" part.
    EXPECT_EQ(BackupDatabase(notDb, Thursday).text,
        notDb + " could not be backed up: the file is not a database");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"notes.yvn"}));
}

TEST(Backup, FailedBackupKeepsThePreviousCopy)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 5);
    ASSERT_FALSE(BackupDatabase(file, Thursday).isError());
    // The database is replaced by something that is not a database.
    ASSERT_TRUE(QFile::remove(file));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database at all, just text that is long enough to be read as a header");
    }
    EXPECT_TRUE(BackupDatabase(file, Thursday).isError());
    // Five rows can only come from the first backup, as the file now under the database's name has
    // no table to count.
    EXPECT_EQ(countRows(file + ".Thu"), QString("5"));
}

// A good weekday backup of five rows, then the database replaced by `spoil`: the backup is
// refused for the reason given and the good copy stays, with nothing left beside it.
struct SpoiltCase
{
    // Shown by SCOPED_TRACE with a failure, to tell which case it belongs to.
    const char* name;
    // Gets the path when called, because each case runs in a new temporary folder.
    std::function<void(const QString& file)> spoil;
    // Handed to BackupDatabase along with the file; in the first case it is the only sign that
    // something is wrong.
    DatabaseOrigin origin;
    // Just the beginning of the reason, as the check's own finding follows the open bracket in the
    // last case.
    const char* reason;
};

TEST(Backup, ANewEmptyOrDamagedDatabaseNeverReplacesAGoodBackup)
{
    const SpoiltCase cases[] = {
        {"created new at this start",
            [](const QString& file) {
                // The old file has to go first, because makeDatabase creates the table items and
                // would fail where it already exists.
                ASSERT_TRUE(QFile::remove(file));
                // A sound database with an empty table: a check of the file finds nothing wrong,
                // so the refusal has to come from the origin.
                makeDatabase(file, 0);
            },
            DatabaseOrigin::CreatedThisRun, "the database was created new at this start"},
        {"emptied",
            [](const QString& file) {
                QFile f(file);
                // SQLite accepts a file of zero bytes as a valid empty database, so opening it
                // would not reveal the loss.
                ASSERT_TRUE(f.resize(0));
            },
            DatabaseOrigin::Existing, "the file is empty"},
        {"pages overwritten", [](const QString& file) { test::spoilMiddlePage(file, 8); },
            DatabaseOrigin::Existing, "the copy failed its check ("},
    };
    for (const SpoiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const QString file = dir.file("db.yvn");
        // 3000 rows fill several pages, which leaves a middle page to overwrite in the last case.
        makeDatabase(file, 3000);
        ASSERT_FALSE(BackupDatabase(file, Thursday).isError());
        c.spoil(file);

        const StatusMessage message = BackupDatabase(file, Thursday, c.origin);
        EXPECT_EQ(message.kind, StatusKind::Error);
        EXPECT_TRUE(message.text.startsWith(file + " could not be backed up: " + c.reason))
            << message.text.toStdString();
        EXPECT_TRUE(message.text.endsWith("; db.yvn.Thu is kept")) << message.text.toStdString();
        EXPECT_EQ(countRows(file + ".Thu"), QString("3000"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"db.yvn", "db.yvn.Thu"}));
    }
}

TEST(Backup, ADatabaseCreatedNewIsBackedUpWhereThereIsNoBackupYet)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 0);
    ASSERT_TRUE(QFile::copy(file, file + ".Wed")); // another day's backup is no reason
    // The origin that was refused above is accepted here, because no .Thu copy exists that an
    // empty database could replace.
    EXPECT_FALSE(BackupDatabase(file, Thursday, DatabaseOrigin::CreatedThisRun).isError());
    // "0" means that the copy opens and has its table; a copy that did not open would give a text.
    EXPECT_EQ(countRows(file + ".Thu"), QString("0"));
}

TEST(Backup, AWriteInterruptedByACrashIsRolledBackAndTheBackupWorks)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 200);
    const QString crashed = dir.file("crashed.yvn");
    {
        // Copied while a large change is spilled into the file: the database and its journal
        // as a program killed at that moment leaves them.
        Database writer;
        ASSERT_TRUE(writer.open(file));
        ASSERT_TRUE(writer.exec("PRAGMA cache_size = 10"));
        ASSERT_TRUE(writer.beginTransaction());
        // Each of the 200 names grows to 800 hex digits, 160 000 characters in all, far beyond ten
        // cached pages, so half of the change is in the file while the old pages are in the
        // journal.
        ASSERT_TRUE(writer.exec("UPDATE items SET name = hex(randomblob(400))"));
        ASSERT_TRUE(QFile::copy(file, crashed));
        // SQLite finds a journal by the database's name with "-journal" added, so the copy needs
        // the matching name; without it the old pages could not be restored.
        ASSERT_TRUE(QFile::copy(file + "-journal", crashed + "-journal"));
        // Removes the journal of db.yvn, which the listing at the end does not expect.
        writer.rollback();
    }

    const StatusMessage message = BackupDatabase(crashed, Thursday);
    EXPECT_EQ(message.kind, StatusKind::Info) << message.text.toStdString();
    {
        Database copy;
        ASSERT_TRUE(copy.open(crashed + ".Thu", Database::OpenMode::ExistingOnly));
        EXPECT_EQ(copy.scalar("PRAGMA integrity_check"), QString("ok"));
        // The original names "0" to "199" have at most 3 characters and the changed ones 800, so
        // 200 short names mean that no changed row is left.
        EXPECT_EQ(copy.scalar("SELECT count(*) FROM items WHERE length(name) < 10"),
            QString("200")); // the rows as they were before the interrupted change
    }
    // The journal was rolled back and removed; the copy left none of its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
        QStringList({"crashed.yvn", "crashed.yvn.Thu", "db.yvn"}));
}

TEST(Vacuum, ReportsSuccessAlsoWithoutFreePagesAndTheErrorOtherwise)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 10);
    Database db;
    ASSERT_TRUE(db.open(file));

    // Nothing has been deleted yet, so there is no space to win back, and the message is still the
    // one for success.
    StatusMessage message = VacuumDatabase(db);
    EXPECT_EQ(message.kind, StatusKind::Info);
    EXPECT_EQ(message.text, QString("All deleted entries have been removed from the database"));

    ASSERT_TRUE(db.exec("DELETE FROM items"));
    EXPECT_FALSE(VacuumDatabase(db).isError());

    // VACUUM cannot run inside a transaction: the database's own error text is shown.
    ASSERT_TRUE(db.beginTransaction());
    message = VacuumDatabase(db);
    EXPECT_EQ(message.kind, StatusKind::Error);
    EXPECT_FALSE(message.text.isEmpty());
    EXPECT_TRUE(message.text.contains("transaction")) << message.text.toStdString();
    db.rollback();

    // Never opened, so there is no database to work on; this has to come back as an error with a
    // text.
    Database closed;
    message = VacuumDatabase(closed);
    EXPECT_EQ(message.kind, StatusKind::Error);
    EXPECT_FALSE(message.text.isEmpty());
}
