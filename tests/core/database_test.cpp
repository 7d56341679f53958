// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// These tests drive Database and the two opening functions against real SQLite files in temporary
// folders. OpenSystemDatabase opens or creates a file and adds the tables it lacks, while
// OpenNewDatabase switches an open connection to another file and must leave it usable when that
// fails. Failures come back as an OpenResult whose title, message and reason are compared word for
// word, so a change of wording has to be made here too. Locking is tested with a second connection
// in the same process that holds a transaction open.
QStringList tablesOf(Database& db)
{
    return db.tableNames();
}

} // namespace

TEST(Schema, FreshFileGetsTheTenTablesWithColumnsInDeclaredOrder)
{
    test::TempFolder dir;
    Database db;
    const QString file = dir.file(QStringLiteral("new.yvn"));
    ASSERT_TRUE(OpenSystemDatabase(db, file).ok);
    // The eleventh name, sqlite_sequence, is a table SQLite makes by itself once a table uses
    // AUTOINCREMENT.
    EXPECT_EQ(tablesOf(db),
        QStringList({"addresses", "batteries", "books", "documents", "emails", "gadgets",
            "inventory", "lending", "recipes", "shopping", "sqlite_sequence"}));

    // The numbers are zero-based positions of the record column, which comes last in each table:
    // 18 for books means 19 columns.
    const std::pair<const char*, int> recordIndex[]
        = {{"addresses", 58}, {"emails", 7}, {"batteries", 11}, {"books", 18}, {"documents", 22},
            {"gadgets", 14}, {"inventory", 23}, {"lending", 15}, {"recipes", 17}, {"shopping", 16}};
    for (const auto& [table, index] : recordIndex) {
        // A table name cannot be bound as a parameter, so it is joined into the text. Preparing is
        // enough to learn the columns; no row is read.
        Statement st = db.prepare(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
        ASSERT_TRUE(st.isValid()) << table;
        EXPECT_EQ(st.columnCount(), index + 1) << table;
        EXPECT_EQ(st.columnName(index), QStringLiteral("record")) << table;
        EXPECT_EQ(schemaColumns(QLatin1String(table)), st.columnNames()) << table;
    }
}

TEST(Schema, SecondStartKeepsRowsAndMissingTablesAreAdded)
{
    test::TempFolder dir;
    const QString file = dir.file(QStringLiteral("db.yvn"));
    {
        Database db;
        ASSERT_TRUE(db.open(file));
        // This file stands for one with its own idea of the books table: a column the schema does
        // not have and most of the usual ones missing. Opening must neither rebuild it nor drop
        // the odd column.
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE books(title TEXT, odd TEXT)")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books VALUES(?, ?)"), {"Kept", "x"}));
    }
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, file).ok);
    // The second call runs on a connection that is already open and a file that is already
    // complete, and must succeed without touching the rows.
    ASSERT_TRUE(OpenSystemDatabase(db, file).ok);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM books")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT odd FROM books")), QStringLiteral("x"));
    EXPECT_TRUE(tablesOf(db).contains(QStringLiteral("lending")));
}

TEST(Schema, DuplicateFingerprintIsRefusedByTheDatabase)
{
    test::TempFolder dir;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, dir.file(QStringLiteral("d.yvn"))).ok);
    const QString insert = QStringLiteral("INSERT INTO documents(md5) VALUES(?)");
    ASSERT_TRUE(db.exec(insert, {"abc"}));
    const QString first = db.lastInsertRowId();
    EXPECT_FALSE(db.exec(insert, {"abc"}));
    EXPECT_TRUE(db.lastError().contains(QStringLiteral("UNIQUE"))) << db.lastError().toStdString();
    // A refused INSERT must not move the last row number, or a caller could take the earlier
    // document's number for that of a new one. The free function has to agree with the method.
    EXPECT_EQ(DatabaseLastInsertRowId(db), first);
}

TEST(Database, ValuesRoundTripByteForByte)
{
    test::TempFolder dir;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, dir.file(QStringLiteral("v.yvn"))).ok);
    // SQLite reports 0 as long as the connection has inserted no row, so creating the tables must
    // not count as an insert.
    EXPECT_EQ(db.lastInsertRowId(), QStringLiteral("0"));
    // The samples cover quotes, LIKE wildcards, backslashes, a CR LF pair, a character outside the
    // basic plane that takes two QChars, a long text, and a text that would end the statement and
    // drop the table if it were pasted into the SQL instead of bound.
    const QStringList awkward = {QStringLiteral("O'Brien"), QStringLiteral("two '' quotes"),
        QStringLiteral("50% _off_ \\path\\"), QStringLiteral("line\r\nbreak"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80 ü"), QString(10000, QLatin1Char('x')),
        QStringLiteral("'); DROP TABLE books; --")};
    for (const QString& value : awkward) {
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title) VALUES(?)"), {value}));
        const QString id = db.lastInsertRowId();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT title FROM books WHERE record=?"), {id}), value);
    }
}

TEST(Database, BadFilesAreRefusedAndTheWorkingConnectionStays)
{
    test::TempFolder dir;
    Database db;
    const QString good = dir.file(QStringLiteral("good.yvn"));
    ASSERT_TRUE(OpenSystemDatabase(db, good).ok);

    const QString junk = dir.file(QStringLiteral("junk.db"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A run of the letter J has no SQLite header, so the file exists and can be read but is no
    // database.
    f.write(QByteArray(4096, 'J'));
    f.close();

    // The missing file matters because SQLite by default creates a file that is not there.
    // Switching to another database must report the wrong name instead of starting an empty one.
    for (const QString& bad : {junk, dir.file(QStringLiteral("missing.db"))}) {
        const OpenResult result = OpenNewDatabase(db, bad);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.title, QStringLiteral("Database open error"));
        EXPECT_EQ(result.message,
            QStringLiteral(
                "There was a serious problem attempting to open your database, try another one"));
        EXPECT_EQ(db.path(), good);
        // The path alone could be stale, so a write proves that the earlier connection still works
        // after the refusal.
        EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title) VALUES('still here')")));
    }
    QFile check(junk);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // The refused file must come out byte for byte as it was, since it may be somebody's document
    // picked by mistake.
    EXPECT_EQ(check.readAll(), QByteArray(4096, 'J'));
}

TEST(Database, LockedDatabaseIsReportedAfterAShortWait)
{
    test::TempFolder dir;
    const QString file = dir.file(QStringLiteral("locked.yvn"));
    Database holder;
    ASSERT_TRUE(OpenSystemDatabase(holder, file).ok);
    // An exclusive transaction keeps other connections from reading too, so the second opening
    // cannot even look at the schema.
    ASSERT_TRUE(holder.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(holder.exec(QStringLiteral("INSERT INTO books(title) VALUES('x')")));

    Database other;
    QElapsedTimer timer;
    timer.start();
    const OpenResult result = OpenSystemDatabase(other, file);
    // The bound is on the total wait: a lock that does not go away has to be reported within 5
    // seconds, not waited out.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(other.isOpen());
    // The full text is the message, an empty line, the reason with a colon, and the file on a line
    // of its own.
    EXPECT_EQ(result.text(),
        QStringLiteral("There was a serious problem attempting to connect to the system database, "
                       "try another one\n\nThe database file is locked by another program:\n")
            + file);
}

TEST(Database, FileWriteLockedByAnotherProgramOpensWithoutAWaitPerMissingTable)
{
    test::TempFolder dir;
    const QString file = dir.file(QStringLiteral("busy.yvn"));
    Database holder;
    ASSERT_TRUE(holder.open(file));
    ASSERT_TRUE(holder.exec(QStringLiteral("CREATE TABLE books(title TEXT)")));
    // An immediate transaction takes the write lock but still lets others read, unlike the
    // exclusive one in the test before.
    ASSERT_TRUE(holder.exec(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(holder.exec(QStringLiteral("INSERT INTO books VALUES('pending')")));

    // Reading is allowed; the nine missing tables cannot be added until the other ends.
    Database db;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(OpenSystemDatabase(db, file).ok);
    // If each of the nine CREATE statements waited for the lock in turn, the waits would add up:
    // one second apiece would already make 9 and break this bound.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(tablesOf(db), QStringList({"books"}));

    ASSERT_TRUE(holder.exec(QStringLiteral("COMMIT")));
    // Opening again after the lock is gone adds what was left out, which gives the ten tables and
    // sqlite_sequence.
    ASSERT_TRUE(OpenSystemDatabase(db, file).ok);
    EXPECT_EQ(tablesOf(db).size(), 11);
}

TEST(Database, OpenFailuresSayWhyAndNameTheFile)
{
    test::TempFolder dir;
    const QString junk = dir.file(QStringLiteral("junk.yvn"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'J'));
    }
    // The two messages mark how far the opening got. SQLite reads a file's content late, so junk
    // opens and fails at the first use, while a missing folder fails at the opening itself.
    const QString connectMessage
        = QStringLiteral("There was a serious problem attempting to connect to the system "
                         "database, try another one");
    const QString openMessage = QStringLiteral(
        "There was a serious problem attempting to open the system database, try another one");
    struct Case
    {
        QString file;
        QString message;
        QString reason;
    };
    const QString missingFolder = dir.file(QStringLiteral("no/such/dir/x.yvn"));
    const Case cases[] = {{junk, connectMessage, QStringLiteral("The file is not a database")},
        {missingFolder, openMessage, QStringLiteral("No such file or directory")}};
    for (const Case& c : cases) {
        Database db;
        const OpenResult result = OpenSystemDatabase(db, c.file);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.title, QStringLiteral("Database open error"));
        EXPECT_EQ(result.text(), c.message + "\n\n" + c.reason + ":\n" + c.file);
    }
    Database db;
    // The other opening function has a different message but must give the same reason, here with
    // a connection that was not open before.
    EXPECT_EQ(OpenNewDatabase(db, junk).reason, QStringLiteral("The file is not a database"));
}

TEST(Database, FileWithoutWriteRightsSaysSo)
{
    // Root may write anything: there is nothing to see then.
    test::TempFolder dir;
    Database db;
    const QString guarded = dir.file(QStringLiteral("guarded.yvn"));
    ASSERT_TRUE(OpenSystemDatabase(db, guarded).ok);
    // The connection is closed first so that the next opening meets the new permissions instead of
    // a handle gained under the old ones.
    db.close();
    QFile::setPermissions(guarded, QFileDevice::ReadOwner);
    // Trying the write shows whether the permission bits count for this user, which is more direct
    // than asking for the user's identity.
    if (QFile(guarded).open(QIODevice::ReadWrite))
        GTEST_SKIP() << "running with rights that ignore file permissions";
    const OpenResult guardedResult = OpenSystemDatabase(db, guarded);
    EXPECT_EQ(guardedResult.text(),
        "There was a serious problem attempting to open the system database, try another one"
        "\n\nThere is no permission to read and write the file:\n"
            + guarded);
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    test::TempFolder dir;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, dir.file(QStringLiteral("t.yvn"))).ok);
    {
        // This transaction leaves its scope without a commit, so its destructor has to undo the
        // insert.
        Transaction tx(db);
        ASSERT_TRUE(tx.isActive());
        db.exec(QStringLiteral("INSERT INTO books(title) VALUES('gone')"));
    }
    {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO books(title) VALUES('kept')"));
        EXPECT_TRUE(tx.commit());
    }
    // The titles are joined by commas, so a failed rollback would read "gone,kept" and a lost
    // commit would give an empty text.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT group_concat(title) FROM books")), QStringLiteral("kept"));
}
