// SPDX-License-Identifier: GPL-3.0-or-later
// The undo store of deleted records: a side file attached to the connection that keeps
// copies of deleted rows, exactly as stored, until they are brought back or forgotten.
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/undo/DeleteUndo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// The fixture opens a database in a temporary folder, and its helpers add a book, delete it
// through the undo store and read a row back in a form that shows storage types. A delete copies
// the row into the side file before it leaves the table, and a restore takes the newest copy back
// out. The tests follow that round trip and then break it in turn: a taken record number, a
// refused delete, an unwritable or damaged side file, an altered entry. What must hold throughout
// is that a failed step loses neither the record nor its copy.
class DeleteUndoTest : public ::testing::Test
{
protected:
    // The table list is taken right after opening, before a delete can attach the side file. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(OpenSystemDatabase(db, databaseFile).ok);
        tablesBefore = db.tableNames();
    }

    // The check is an EXPECT because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    QString addBook(const QString& title)
    {
        EXPECT_TRUE(db.exec("INSERT INTO books(title, deleted) VALUES(?, 'No')", {title}));
        return db.lastInsertRowId();
    }

    // The summary is built from the record number, not the title: record 1 is kept as "Title: 1".
    // Tests compare it after a restore.
    UndoResult remove(const QString& record)
    {
        return deleteRecordKeepingCopy(db, books, record, "Title: " + record);
    }

    // Every stored column of a book with its type, as SQL literals.
    QString storedRow(const QString& record)
    {
        // The names come from the live table, so columns a test has added are compared too.
        // quote() writes text in quotes, numbers bare, a blob as X'00FF10' and a null as the word
        // NULL, so a changed type shows and a null does not blank the whole joined text.
        QStringList columns;
        Statement names = db.prepare("SELECT name FROM pragma_table_info('books')");
        while (names.next())
            columns << QStringLiteral("quote(\"%1\")").arg(names.text(0));
        Statement row = db.prepare(QStringLiteral("SELECT %1 FROM books WHERE record = ?")
                                       .arg(columns.join(" || '|' || ")),
            {record});
        return row.next() ? row.text(0) : QString();
    }

    // The order of these members matters: databaseFile is computed from folder, and since members
    // are destroyed in reverse, the connection goes before the folder it lives in.
    test::TempFolder folder;
    const QString databaseFile = folder.file("records.yvn");
    const TableInfo& books = tableInfo(TableId::Books);
    Database db;
    QStringList tablesBefore;
};

TEST_F(DeleteUndoTest, ARecordComesBackExactlyAsStoredAndTheDatabaseKeepsItsTables)
{
    // Values of several storage types, and a column the program does not know.
    ASSERT_TRUE(db.exec("ALTER TABLE books ADD COLUMN shelf"));
    // A column declared without a type converts nothing, so the number 3 stays an integer and the
    // bytes in shelf stay a blob. A copy that went through text would change both.
    ASSERT_TRUE(db.exec("ALTER TABLE books ADD COLUMN copies"));
    ASSERT_TRUE(db.exec("INSERT INTO books(title, author, copies, comment, picture, shelf, "
                        "deleted) VALUES('O''Brien''s Tale', 'Zoë', 3, NULL, 'tale.jpg', "
                        "x'00ff10', 'No')"));
    const QString record = db.lastInsertRowId();
    // A second book keeps the table from being empty and holds a higher record number while the
    // first is away.
    addBook("Emma");
    const QString before = storedRow(record);
    ASSERT_FALSE(before.isEmpty());

    const UndoResult deleted = remove(record);
    ASSERT_TRUE(deleted.ok) << deleted.error.toStdString();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM books WHERE record = ?", {record}), "0");
    EXPECT_TRUE(QFile::exists(folder.file("records.yvn.undo")));
    EXPECT_EQ(db.tableNames(), tablesBefore); // the copies live in the side file
    EXPECT_TRUE(hasDeletedRecord(db));

    const UndoResult restored = restoreLastDeletedRecord(db);
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    // The addresses are compared: the result has to point at the catalog's own entry, not at a
    // copy.
    EXPECT_EQ(restored.table, &books);
    EXPECT_EQ(restored.record, record);
    EXPECT_EQ(restored.summary, "Title: " + record);
    EXPECT_FALSE(restored.renumbered);
    EXPECT_EQ(storedRow(record), before);
    // The three type names are run together: integer, null, blob.
    EXPECT_EQ(db.scalar("SELECT typeof(copies) || typeof(comment) || typeof(shelf) FROM books "
                        "WHERE record = ?",
                  {record}),
        "integernullblob");
    // A restore uses its copy up, so a second one has nothing left to bring back.
    EXPECT_FALSE(hasDeletedRecord(db));
    EXPECT_EQ(restoreLastDeletedRecord(db).error, "Nothing to bring back");
}

TEST_F(DeleteUndoTest, TheNewestTwentyAreKeptAndComeBackNewestFirst)
{
    QStringList records;
    // Two books more than the store keeps: with Kept at 20, 22 are deleted and the copies of the
    // first two have to give way.
    for (int i = 1; i <= DeleteUndo::Kept + 2; ++i)
        records << addBook(QString::number(i));
    for (const QString& record : records)
        ASSERT_TRUE(remove(record).ok);

    // The books were deleted in list order, so the newest copy belongs to the last index. Stopping
    // at 2 leaves out the two whose copies are gone.
    for (int i = records.size() - 1; i >= 2; --i) {
        const UndoResult restored = restoreLastDeletedRecord(db);
        ASSERT_TRUE(restored.ok) << i;
        EXPECT_EQ(restored.record, records[i]);
    }
    EXPECT_FALSE(restoreLastDeletedRecord(db).ok);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM books"), QString::number(DeleteUndo::Kept));
    EXPECT_EQ(
        db.scalar("SELECT count(*) FROM books WHERE record IN (?, ?)", {records[0], records[1]}),
        "0");
}

TEST_F(DeleteUndoTest, ATakenRecordNumberGivesTheRecordANewOne)
{
    const QString record = addBook("Dune");
    ASSERT_TRUE(remove(record).ok);
    // Another book takes the freed number. The restore must then pick a new one and report it,
    // because writing to the old number would overwrite this book or fail.
    ASSERT_TRUE(db.exec("INSERT INTO books(title, record) VALUES('Other', ?)", {record}));

    const UndoResult restored = restoreLastDeletedRecord(db);
    ASSERT_TRUE(restored.ok) << restored.error.toStdString();
    EXPECT_TRUE(restored.renumbered);
    EXPECT_NE(restored.record, record);
    EXPECT_EQ(db.scalar("SELECT title FROM books WHERE record = ?", {record}), "Other");
    EXPECT_EQ(db.scalar("SELECT title FROM books WHERE record = ?", {restored.record}), "Dune");
}

TEST_F(DeleteUndoTest, FailuresLeaveTheRecordAndTheStoreAsTheyWere)
{
    const QString record = addBook("Dune");

    // The database refuses the DELETE: the record stays and its copy is forgotten.
    ASSERT_TRUE(db.exec("CREATE TEMP TRIGGER keep BEFORE DELETE ON books BEGIN SELECT "
                        "RAISE(ABORT, 'kept by a rule'); END"));
    const UndoResult refused = remove(record);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "kept by a rule");
    // A copy left behind here would let a later restore add a second Dune beside the one that was
    // not deleted.
    EXPECT_FALSE(hasDeletedRecord(db));
    ASSERT_TRUE(db.exec("DROP TRIGGER keep"));

    // No record, no table: nothing is kept.
    EXPECT_EQ(remove("999").error, "This record no longer exists");
    EXPECT_FALSE(hasDeletedRecord(db));

    // A side file that cannot be written: the record is not deleted.
    db.close();
    ASSERT_TRUE(QFile::remove(folder.file("records.yvn.undo")));
    // A folder standing where the side file belongs cannot be opened as a database even by a user
    // whom permission bits do not stop. The file from the earlier attempt has to go first, with
    // the connection closed.
    ASSERT_TRUE(QDir().mkpath(folder.file("records.yvn.undo")));
    ASSERT_TRUE(db.open(databaseFile));
    const UndoResult unkept = remove(record);
    EXPECT_FALSE(unkept.ok);
    EXPECT_TRUE(unkept.error.startsWith("The record was kept")) << unkept.error.toStdString();
    // It says what would let the delete go through.
    EXPECT_TRUE(unkept.error.contains("then delete again")) << unkept.error.toStdString();
    EXPECT_EQ(db.scalar("SELECT title FROM books WHERE record = ?", {record}), "Dune");
}

TEST_F(DeleteUndoTest, ADamagedStoreIsSetAsideAndTheDeleteGoesThrough)
{
    const QString store = folder.file("records.yvn.undo");
    // Not a database at all; its pages after the first overwritten.
    for (const qint64 from : {0, 4096}) {
        // This delete makes sure that the store exists and has content to damage. In the second
        // pass it goes into the store that replaced the first.
        ASSERT_TRUE(remove(addBook("Kept before")).ok);
        const QString record = addBook("Dune");
        db.close();
        QByteArray bytes = test::readFile(store);
        ASSERT_GT(bytes.size(), from);
        // The replacement has the length of what it covers, so the file size stays the same. From
        // 0 the header is lost; from 4096 the header survives and the damage shows later, when the
        // pages behind it are read.
        bytes.replace(from, bytes.size() - from, QByteArray(bytes.size() - from, '\xff'));
        ASSERT_TRUE(test::writeFile(store, bytes));
        ASSERT_TRUE(db.open(databaseFile));

        const UndoResult deleted = remove(record);
        ASSERT_TRUE(deleted.ok) << deleted.error.toStdString();
        EXPECT_TRUE(deletedMessage(deleted).contains("set aside as " + store + ".damaged"))
            << deletedMessage(deleted).toStdString();
        // The damaged file is kept byte for byte. In the second pass the name is already taken by
        // the first one, which has to make way.
        EXPECT_EQ(test::readFile(store + ".damaged"), bytes);
        // The new store keeps this delete: it comes back.
        const UndoResult back = restoreLastDeletedRecord(db);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        EXPECT_EQ(db.scalar("SELECT title FROM books WHERE record = ?", {record}), "Dune");
        // The earlier "Kept before" went with the damaged file, so the new store is empty after a
        // single restore.
        EXPECT_FALSE(hasDeletedRecord(db));
    }
}

TEST_F(DeleteUndoTest, OnlyTheProgramsOwnTablesAreWrittenBack)
{
    ASSERT_TRUE(remove(addBook("Dune")).ok);
    // A side file changed by hand names another table: nothing is written anywhere.
    ASSERT_TRUE(db.exec("UPDATE undo.deleted_records SET tablename = 'sqlite_master'"));
    const UndoResult restored = restoreLastDeletedRecord(db);
    EXPECT_FALSE(restored.ok);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM books"), "0");
    // The refused entry stays in the store; a failed restore must not use it up.
    EXPECT_TRUE(hasDeletedRecord(db));
}

TEST_F(DeleteUndoTest, ForgettingEmptiesTheStoreAndTheDeletesStand)
{
    EXPECT_TRUE(forgetDeletedRecords(db)); // no side file yet: nothing to do, none made
    // Forgetting must not create the side file merely to empty it.
    EXPECT_FALSE(QFile::exists(folder.file("records.yvn.undo")));
    ASSERT_TRUE(remove(addBook("Dune")).ok);
    EXPECT_TRUE(forgetDeletedRecords(db));
    EXPECT_FALSE(hasDeletedRecord(db));
    // Forgetting drops the copies and nothing else, so the deleted book does not return to the
    // table.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM books"), "0");
}

} // namespace
