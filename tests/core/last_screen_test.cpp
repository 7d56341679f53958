// SPDX-License-Identifier: GPL-3.0-or-later
// A search's last screen, read backwards along the list order's index beside the search
// index, is exactly the end of its whole list as a scan sorts it, and it gives up rather than
// hold the whole list back.
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/LastScreen.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/ListSortKeys.h"
#include "core/search/SearchIndex.h"

#include <gtest/gtest.h>
#include <random>

using namespace quorvex;
using namespace std::chrono_literals;

namespace {

// Sort keys with many ties, NULL, the empty text, case and accents; searched texts that
// repeat, some with a number after them.
void fillTable(Database& db, const TableInfo& table, int rows)
{
    static const QStringList sortKeys{"b", "B", "", "a", "ä", "10", "2", "b "};
    static const QStringList words{"alpha", "Beta", "gamma", "delta", "eta", "", "x_y", "50%"};
    QStringList columns{table.sortColumn};
    for (const QString& column : table.allFieldsColumns)
        if (!columns.contains(column))
            columns << column;
    const QString sql = "INSERT OR IGNORE INTO " + table.sqlName + "(" + columns.join(", ")
        + ") VALUES(" + QStringList(columns.size(), "?").join(", ") + ")";
    std::mt19937 random(7);
    ASSERT_TRUE(db.beginTransaction());
    for (int i = 0; i < rows; ++i) {
        QStringList values;
        const auto sortKey = random() % (sortKeys.size() + 1);
        values << (sortKey == std::size_t(sortKeys.size()) ? QString() : sortKeys[sortKey]);
        for (qsizetype c = 1; c < columns.size(); ++c) {
            QString word = words[random() % words.size()];
            if (random() % 2)
                word += " " + QString::number(i);
            values << word;
        }
        // A NULL sort key: bound as a null text.
        ASSERT_TRUE(db.exec(sql, values)) << db.lastError().toStdString();
        if (values[0].isNull()) {
            ASSERT_TRUE(db.exec("UPDATE " + table.sqlName + " SET " + table.sortColumn
                + " = NULL WHERE record = last_insert_rowid()"));
        }
    }
    ASSERT_TRUE(db.commit());
}

struct Search
{
    int field;
    const char* op;
    const char* text;
};

} // namespace

TEST(LastScreen, IsTheEndOfTheWholeListForEveryTableItServes)
{
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("l.yvn")).ok);
    ASSERT_TRUE(attachSearchIndex(db)); // kept in step with the rows added below
    const Search searches[] = {{0, "Sounds like", ""}, {0, "Sounds like", "a"},
        {0, "Sounds like", "et"}, {1, "Starts with", "b"}, {1, "Equal to", "B"},
        {1, "Greater than", "a"}, {1, "Less than or equal to", "b"}, {0, "Does not equal", ""},
        {0, "Ends with", "1"}, {0, "Sounds like", "x_"}, {0, "Equal to", "nothing"}};
    const LastScreenLimits everyTable{7, 10s, 0};
    int servedTables = 0;
    for (const TableInfo& table : tableCatalog()) {
        if (!hasLastScreen(table, {}))
            continue;
        ++servedTables;
        fillTable(db, table, 400);
        for (const Search& s : searches) {
            SCOPED_TRACE(table.sqlName.toStdString() + " " + std::to_string(s.field) + " " + s.op
                + " \"" + s.text + "\"");
            const ListRecords whole
                = collectListRecords(db, table, listRecordsQuery(table, s.field, s.op, s.text), {});
            ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
            const std::optional<ListRecords> last
                = collectLastScreen(db, table, s.field, s.op, s.text, {}, {}, everyTable);
            ASSERT_TRUE(last.has_value());
            const std::size_t screen = std::size_t(everyTable.rows);
            if (whole.records.size() < screen) {
                // Shorter than a screen: it is the whole list, and says so.
                EXPECT_FALSE(last->lastRowsOnly);
                EXPECT_EQ(last->records, whole.records);
            } else {
                EXPECT_TRUE(last->lastRowsOnly);
                EXPECT_EQ(last->records,
                    std::vector<qint64>(whole.records.end() - long(screen), whole.records.end()));
            }
        }
        // It walks the order's index and stops: no sorting of what it finds first.
        const SqlQuery query = buildLastRowsQuery(table, 0, "Sounds like", "a", {"record"}, 7);
        Statement plan = db.prepare("EXPLAIN QUERY PLAN " + query.sql, query.values);
        QString steps;
        while (plan.next())
            steps += plan.text(3) + '\n';
        EXPECT_TRUE(steps.contains(ListOrderIndex::tableName(table) + "_c")) << steps.toStdString();
        EXPECT_FALSE(steps.contains("TEMP B-TREE")) << steps.toStdString();
    }
    EXPECT_EQ(servedTables, 7);
}

TEST(LastScreen, ServesIndexedOrdersWithoutRunningTotals)
{
    const TableInfo& books = tableInfo(TableId::Books);
    EXPECT_TRUE(hasLastScreen(books, {}));
    EXPECT_TRUE(hasLastScreen(books, {0, false}));
    EXPECT_TRUE(hasLastScreen(books, {1, true}));
    // The hidden "Record" column keeps the table's own order.
    EXPECT_TRUE(hasLastScreen(books, {books.recordListColumn(), true}));
    EXPECT_FALSE(hasLastScreen(tableInfo(TableId::Shopping), {}));
    EXPECT_FALSE(hasLastScreen(tableInfo(TableId::Inventory), {1, false}));
}

TEST(LastScreen, GivesUpWhereTheWholeQueryAnswersBetter)
{
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("l.yvn")).ok);
    const TableInfo& books = tableInfo(TableId::Books);
    ASSERT_TRUE(db.exec("INSERT INTO books(title, author) WITH RECURSIVE n(i) AS (SELECT 1 "
                        "UNION ALL SELECT i + 1 FROM n WHERE i < 20000) SELECT 'Book ' || i, "
                        "'Zed' FROM n"));
    // Without the search index there is no quick walk in any order.
    const LastScreenLimits generous{64, 10s, 0, 0};
    EXPECT_FALSE(collectLastScreen(db, books, 0, "Sounds like", "Zed", {}, {}, generous));
    ASSERT_TRUE(attachSearchIndex(db));
    ASSERT_TRUE(collectLastScreen(db, books, 0, "Sounds like", "Zed", {}, {}, generous));
    EXPECT_TRUE(collectLastScreen(db, books, 0, "Sounds like", "Zed", {1, false}, {}, generous));

    // A rare text walks the whole index: the budget ends the walk.
    EXPECT_FALSE(collectLastScreen(db, books, 0, "Sounds like", "rare", {}, {}, {64, 0ms, 0, 0}));
    // So does a newer search.
    EXPECT_FALSE(collectLastScreen(
        db, books, 0, "Sounds like", "rare", {}, [] { return true; }, generous));
    // A small table is listed whole at once.
    EXPECT_FALSE(
        collectLastScreen(db, books, 0, "Sounds like", "Zed", {}, {}, {64, 10s, 20001, 0}));
    // A text the search index narrows to a few candidates is listed whole at once; one it
    // cannot narrow enough still shows its last screen first.
    const LastScreenLimits fewCandidates{64, 10s, 0};
    EXPECT_FALSE(collectLastScreen(db, books, 0, "Sounds like", "rare", {}, {}, fewCandidates));
    EXPECT_FALSE(collectLastScreen(db, books, 0, "Sounds like", "Book 12", {}, {}, fewCandidates));
    EXPECT_TRUE(collectLastScreen(db, books, 0, "Sounds like", "Book", {}, {}, fewCandidates));
    EXPECT_TRUE(collectLastScreen(db, books, 2, "Starts with", "Zed", {}, {}, {64, 10s, 0, 5}));
    detachSearchIndex(db);
    // The connection keeps no stop request.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM books WHERE author = 'Zed'"), "20000");
}
