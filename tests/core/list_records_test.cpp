// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/rows/RowBuilders.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/ListRecords.h"
#include "core/search/SearchIndex.h"

#include <gtest/gtest.h>

using namespace quorvex;

TEST(ListRecords, RecordsInListOrderWithTheTotalOfEveryRow)
{
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("l.yvn")).ok);
    const TableInfo& shopping = tableInfo(TableId::Shopping);
    // Equal items follow in record order; totals in the forms people type them.
    const QStringList items[] = {{"Milk", "2.50"}, {"Bread", "$4"}, {"Milk", "1,000.25"},
        {"Apples", ""}, {"Bread", "abc"}, {"Cheese", "7.5"}};
    for (const QStringList& item : items)
        ASSERT_TRUE(db.exec("INSERT INTO shopping(item, total, note) VALUES(?, ?, 'n')", item));
    RowContext rows;
    rows.locale = QLocale(QLocale::English, QLocale::Australia);

    const ListRecords all
        = collectListRecords(db, shopping, listRecordsQuery(shopping, 0, "Sounds like", ""), rows);
    EXPECT_TRUE(all.error.isEmpty());
    EXPECT_EQ(all.records, (std::vector<qint64>{4, 2, 5, 6, 1, 3}));
    // The same sum the row builders give row by row.
    auto amount = [&](int item) {
        QStringList values(shopping.columns.size());
        values[shopping.columnIndex("total")] = items[item][1];
        return buildListRow(TableId::Shopping, values, rows).amount;
    };
    double expected = 0;
    for (int item = 0; item < 6; ++item)
        expected += amount(item);
    EXPECT_DOUBLE_EQ(all.total, expected);
    EXPECT_GT(all.total, 10);

    const ListRecords milk
        = collectListRecords(db, shopping, listRecordsQuery(shopping, 1, "Equal to", "Milk"), rows);
    EXPECT_EQ(milk.records, (std::vector<qint64>{1, 3}));
    EXPECT_DOUBLE_EQ(milk.total, amount(0) + amount(2));

    // A stop request interrupts the query: nothing is listed and the result says why. (It is
    // asked every thousand steps: a few thousand rows give it time to be asked.)
    ASSERT_TRUE(db.exec("INSERT INTO shopping(item) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i + 1 FROM n WHERE i < 5000) SELECT 'Pear' FROM n"));
    const ListRecords stopped = collectListRecords(
        db, shopping, listRecordsQuery(shopping, 0, "Sounds like", "e"), rows, [] { return true; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.records.empty());
    // The connection is left without the stop request.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM shopping"), "5006");

    const ListRecords failed
        = collectListRecords(db, shopping, listRecordsQuery(shopping, 0, "Looks like", ""), rows);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_FALSE(failed.cancelled);
}

TEST(ListRecords, EachListWalksAnIndexThatIsNoTable)
{
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("l.yvn")).ok);
    ASSERT_TRUE(attachSearchIndex(db));
    for (const TableInfo& table : tableCatalog()) {
        const SqlQuery query
            = listRecordsQuery(table, 0, "Sounds like", "", {}, SearchIndexUse::Indexed);
        Statement plan = db.prepare("EXPLAIN QUERY PLAN " + query.sql, query.values);
        QString steps;
        while (plan.next())
            steps += plan.text(3) + '\n';
        EXPECT_TRUE(steps.contains(ListOrderIndex::tableName(table) + "_c")) << steps.toStdString();
        EXPECT_FALSE(steps.contains("TEMP B-TREE")) << steps.toStdString();
    }
    const QStringList tables = db.tableNames();
    // The dumps and the dump window list the tables only.
    for (const QString& name : tables) {
        EXPECT_FALSE(name.contains("_by_")) << name.toStdString();
        EXPECT_FALSE(name.contains("_order")) << name.toStdString();
    }
}
