// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/forms/CheckText.h"
#include "core/forms/RecordSql.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace {

const TableInfo& batteries()
{
    return tableInfo(TableId::Batteries);
}

// Sets the leading columns in their declared order and leaves the others as emptyRecord made them.
// For example, two values fill columns 0 and 1. The list must not be longer than the table has
// columns.
RecordValues battery(const QStringList& firstValues)
{
    RecordValues record = emptyRecord(batteries());
    for (int i = 0; i < firstValues.size(); ++i)
        record[i] = firstValues[i];
    return record;
}

// Each test gets its own new database file. Members are destroyed in reverse order, so the folder
// has to be declared before the database: the connection then closes while the folder object still
// exists.
class RecordSqlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(OpenSystemDatabase(db, dir.file("forms.yvn")).ok); }

    test::TempFolder dir;
    Database db;
};

} // namespace

// Two columns are not the caller's to choose on an insert: the record number comes from the
// database and deleted starts as No. Both are given other values here to show that these are
// ignored.
TEST_F(RecordSqlTest, InsertStoresEveryColumnButRecordAndFixesDeleted)
{
    RecordValues record = battery({"AA", "Alkaline"});
    record[batteries().columnIndex("deleted")] = "typed over";
    record[batteries().columnIndex("record")] = "99";
    const SaveResult saved = insertRecord(db, batteries(), record);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.record, "1"); // the database numbers it
    RecordValues expected = battery({"AA", "Alkaline"});
    expected[batteries().columnIndex("deleted")] = "No";
    expected[batteries().columnIndex("record")] = "1";
    EXPECT_EQ(loadRecord(db, batteries(), "1").values, expected);
}

// The record handed to buildUpdate is complete, but only the columns named in the list may reach
// the table. Alkaline is in it and type is not in the list, so Zinc stays.
TEST_F(RecordSqlTest, UpdateWritesOnlyTheFormsColumnsOfThatRecord)
{
    ASSERT_TRUE(insertRecord(db, batteries(), battery({"C", "Zinc", "Eveready", "1.5v"})).ok);
    ASSERT_TRUE(insertRecord(db, batteries(), battery({"D", "Zinc", "Varta"})).ok);
    // The names are listed in another order than the table declares them, so each value has to be
    // looked up by its column and not taken by its place in the list.
    const SqlCommand update
        = buildUpdate(batteries(), battery({"AA", "Alkaline", "Duracell"}), {"brand", "size"}, "1");
    ASSERT_TRUE(db.exec(update.sql, update.values)) << db.lastError().toStdString();
    const RecordValues first = loadRecord(db, batteries(), "1").values;
    EXPECT_EQ(first.mid(0, 4), QStringList({"AA", "Zinc", "Duracell", "1.5v"}));
    EXPECT_EQ(first[batteries().columnIndex("deleted")], "No");
    EXPECT_EQ(
        loadRecord(db, batteries(), "2").values.mid(0, 3), QStringList({"D", "Zinc", "Varta"}));
}

TEST_F(RecordSqlTest, HostileTextRoundTripsByteForByte)
{
    // Mixes single, doubled and double quotes, LIKE wildcards, a backslash, a character outside
    // the 16-bit range and text that would end a statement. The 10,000 letters after it would show
    // up any cut in length.
    const QString hostile
        = QStringLiteral("O'Brien '' \"x\" 100% a_b \\n 🔋 ')--; DROP TABLE batteries;")
        + QString(10000, QChar('z'));
    RecordValues record = battery({hostile, "O''Brien", "%", "_"});
    const SaveResult saved = insertRecord(db, batteries(), record);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.record, "1");

    const RecordLoad load = loadRecord(db, batteries(), saved.record);
    ASSERT_TRUE(load.ok);
    ASSERT_TRUE(load.found);
    EXPECT_EQ(load.values[0], hostile);
    EXPECT_EQ(load.values[1], "O''Brien"); // two stored quotes stay two
    EXPECT_EQ(load.values[2], "%");
    EXPECT_EQ(load.values[3], "_");
    // Columns 10 and 11 are deleted and record, the two that insertRecord fills in by itself.
    EXPECT_EQ(load.values[10], "No");
    EXPECT_EQ(load.values[11], "1");
}

TEST_F(RecordSqlTest, UpdateKeepsRecordNumberAndColumnsTheFormDoesNotWrite)
{
    ASSERT_TRUE(insertRecord(db, batteries(), battery({"AA", "Alkaline", "Duracell"})).ok);
    const QString second = insertRecord(db, batteries(), battery({"C", "Zinc", "Eveready"})).record;
    ASSERT_EQ(second, "2");

    // The empty type in the values is not in the list of columns, so it must not wipe the stored
    // Zinc. Record 1 is read afterwards to show that the condition held the update to record 2.
    const SaveResult saved
        = updateRecord(db, batteries(), battery({"D", "", "Varta"}), {"size", "brand"}, second);
    ASSERT_TRUE(saved.ok);
    const RecordLoad load = loadRecord(db, batteries(), second);
    EXPECT_EQ(load.values.mid(0, 3), QStringList({"D", "Zinc", "Varta"}));
    EXPECT_EQ(load.values.last(), "2");
    EXPECT_EQ(loadRecord(db, batteries(), "1").values.mid(0, 3),
        QStringList({"AA", "Alkaline", "Duracell"}));
}

TEST_F(RecordSqlTest, DeleteRemovesOnlyThatRecordAndReportsAFailure)
{
    for (const char* size : {"AA", "C", "D"})
        ASSERT_TRUE(insertRecord(db, batteries(), battery({size})).ok);
    const SaveResult deleted = deleteRecord(db, batteries(), "2");
    ASSERT_TRUE(deleted.ok);
    EXPECT_EQ(deleted.record, "2");
    EXPECT_EQ(db.scalar("SELECT group_concat(record) FROM batteries"), "1,3");
    // The number is bound: a value that would widen the condition in SQL text matches nothing.
    EXPECT_TRUE(deleteRecord(db, batteries(), "1' OR '1'='1").ok);
    // Deleting nothing counts as success, so the ok flag alone does not prove that a row went. The
    // count does: records 1 and 3 are still there.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM batteries"), "2");

    // Without its table the next statement cannot be prepared, which gives a real database error
    // to pass on.
    ASSERT_TRUE(db.exec("DROP TABLE batteries"));
    const SaveResult failed = deleteRecord(db, batteries(), "1");
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.contains("no such table")) << failed.error.toStdString();
}

// Two outcomes must stay apart: a query that ran and found no row has ok set and found clear,
// while a query that could not run has ok clear and carries the error text.
TEST_F(RecordSqlTest, MissingRecordLoadsEmptyAndAFailedQueryIsReported)
{
    const RecordLoad missing = loadRecord(db, batteries(), "42");
    EXPECT_TRUE(missing.ok);
    EXPECT_FALSE(missing.found);
    // Even without a row the values have the full width of the table, so code that indexes them by
    // column stays within range.
    EXPECT_EQ(missing.values, emptyRecord(batteries()));

    ASSERT_TRUE(db.exec("DROP TABLE batteries"));
    const RecordLoad broken = loadRecord(db, batteries(), "1");
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.error.contains("no such table")) << broken.error.toStdString();

    const SaveResult insert = insertRecord(db, batteries(), battery({"AA"}));
    EXPECT_FALSE(insert.ok);
    EXPECT_TRUE(insert.error.contains("no such table"));
    EXPECT_FALSE(updateRecord(db, batteries(), battery({"AA"}), {"size"}, "1").ok);
}

TEST_F(RecordSqlTest, ReadOnlyDatabaseRefusesTheWriteWithItsMessage)
{
    // Tests may run as root, which writes read-only files anyway; the connection refuses.
    ASSERT_TRUE(db.exec("PRAGMA query_only=1"));
    const SaveResult saved = insertRecord(db, batteries(), battery({"AA"}));
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains("readonly")) << saved.error.toStdString();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM batteries"), "0");
}

TEST(FormBinding, CheckFlags)
{
    // The text is read as a number and anything but zero is checked. So 2 and a padded 1 are
    // checked, while yes and the empty text hold no number and are not.
    const std::pair<const char*, bool> cases[]
        = {{"1", true}, {"0", false}, {"", false}, {"yes", false}, {"2", true}, {" 1 ", true}};
    for (const auto& [text, checked] : cases)
        EXPECT_EQ(checkedFromText(text), checked) << text;
    // Only two texts are ever written, although more than these are understood on reading.
    EXPECT_EQ(checkText(true), "1");
    EXPECT_EQ(checkText(false), "0");
}
