// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/SearchQuery.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Runs searches on real database files and compares the rows they list with results written out by
// hand. The fixture holds ten books; buildSearchQuery turns a table, a field number, an operator
// and a text into SQL with bound values, and the prepared statement is read to its end. Field 0
// looks in every searched column, a higher number in one. The last test needs two files that
// differ only in NULL against empty text.
class SearchOnBooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSystemDatabase(db, dir.file(QStringLiteral("s.yvn"))).ok);
        for (const char* title : {"Jackson", "Sonia", "O'Brien", "100", "60", "7", "50% off", "a_b",
                 "axb", "Mixed Case"})
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES(?, '')"),
                {QString::fromUtf8(title)}));
    }

    // Reads the first result column, which is the title when no column list is passed. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value.
    QStringList titles(int field, const char* op, const QString& text)
    {
        const SqlQuery q
            = buildSearchQuery(tableInfo(TableId::Books), field, QString::fromUtf8(op), text);
        EXPECT_TRUE(q.error.isEmpty());
        Statement st = db.prepare(q.sql, q.values);
        QStringList out;
        while (st.next())
            out << st.text(0);
        // Some cases expect no rows at all, and a query that broke halfway would look the same
        // without this check.
        EXPECT_FALSE(st.failed()) << st.errorText().toStdString();
        return out;
    }

    test::TempFolder dir;
    Database db;
};

} // namespace

TEST_F(SearchOnBooks, OperatorsKeepTheRowsTheirNamesPromise)
{
    struct Case
    {
        const char* op;
        QString text;
        QStringList expected;
    };
    // Comparison goes by text, but the listing puts leading numbers in numeric order. Against "5",
    // "100" is less because "1" sorts before "5", while "60" and "50% off" are greater; the rows
    // then come as 7, 50% off, 60.
    const Case cases[] = {
        {"Starts with", QStringLiteral("son"), {"Sonia"}},
        {"Ends with", QStringLiteral("son"), {"Jackson"}},
        {"Sounds like", QStringLiteral("o'b"), {"O'Brien"}},
        {"Equal to", QStringLiteral("O'Brien"), {"O'Brien"}},
        {"Greater than", QStringLiteral("5"),
            {"7", "50% off", "60", "a_b", "axb", "Jackson", "Mixed Case", "O'Brien", "Sonia"}},
        {"Less than", QStringLiteral("5"), {"100"}},
        {"Less than or equal to", QStringLiteral("50% off"), {"50% off", "100"}},
        {"Sounds like", QStringLiteral("%"),
            {"7", "50% off", "60", "100", "a_b", "axb", "Jackson", "Mixed Case", "O'Brien",
                "Sonia"}},
        {"Sounds like", QStringLiteral("a_b"), {"a_b", "axb"}},
        {"Sounds like", QStringLiteral("mixed c"), {"Mixed Case"}},
        {"Sounds like", QStringLiteral("'); DROP TABLE books; --"), {}},
        {"Sounds like", QString(10000, QLatin1Char('z')), {}},
        {"Sounds like", QStringLiteral("back\\slash\x01"), {}},
    };
    // Under Sounds like, % and _ act as wildcards, so "a_b" also finds "axb". The message takes
    // only 20 characters of the text because one case is 10,000 long.
    for (const Case& c : cases)
        EXPECT_EQ(titles(1, c.op, c.text), c.expected)
            << c.op << " " << c.text.left(20).toStdString();
    EXPECT_EQ(titles(0, "Equal to", QString()).size(), 10); // author is empty everywhere
    // Shows that the text with DROP TABLE in it was only ever a value to compare with.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM books")), QStringLiteral("10"));
}

TEST_F(SearchOnBooks, AllFieldsFindsTheTextInAnySearchedColumnAndSorts)
{
    // Finds the column by its place in the catalog entry, so it fits only queries that select the
    // table's columns in that order.
    const auto column = [&](const SqlQuery& q, TableId table, const char* name) {
        EXPECT_TRUE(q.error.isEmpty());
        Statement st = db.prepare(q.sql, q.values);
        QStringList out;
        while (st.next())
            out << st.text(tableInfo(table).columnIndex(QString::fromUtf8(name)));
        EXPECT_FALSE(st.failed()) << st.errorText().toStdString();
        return out;
    };
    const auto battery = [&](const QStringList& values) {
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO batteries(size, brand, manufacturer, "
                                           "picture, note) VALUES(?, ?, ?, ?, ?)"),
            values));
    };
    // The first three rows hold "ab" in different columns: note, brand and manufacturer. Sorting
    // by size (AA, C, D) would put Zeta first, so the expected order rules that out too.
    battery({"AA", "Zeta", "", "", "lab grade"});
    battery({"C", "Abc", "", "", ""});
    battery({"D", "Mid", "Fab Co", "", ""});
    battery({"9V", "Other", "", "ab.png", ""}); // the picture is not searched
    EXPECT_EQ(column(buildSearchQuery(tableInfo(TableId::Batteries), 0,
                         QStringLiteral("Sounds like"), QStringLiteral("ab")),
                  TableId::Batteries, "brand"),
        QStringList({"Abc", "Mid", "Zeta"}));

    for (const char* row : {"Tea|x", "Milk|y", "Bread|x"})
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO shopping(item, boughton) VALUES(?, ?)"),
            QString::fromUtf8(row).split(QLatin1Char('|'))));
    EXPECT_EQ(column(buildSearchQuery(tableInfo(TableId::Shopping), 5, QStringLiteral("Equal to"),
                         QStringLiteral("x")),
                  TableId::Shopping, "item"),
        QStringList({"Bread", "Tea"}));

    // A pattern that matches every text lists every record, with the columns asked for.
    for (const char* everything : {"", "%", "%%"}) {
        const SqlQuery all = buildSearchQuery(tableInfo(TableId::Books), 0,
            QStringLiteral("Sounds like"), QString::fromLatin1(everything), {"record"});
        // No bound value means the builder left the pattern out of the query instead of comparing
        // every row with it.
        EXPECT_TRUE(all.values.isEmpty());
        Statement st = db.prepare(all.sql, all.values);
        int rows = 0;
        while (st.next())
            ++rows;
        EXPECT_EQ(rows, 10) << everything;
        EXPECT_EQ(st.columnCount(), 1);
    }
    EXPECT_FALSE(buildSearchQuery(tableInfo(TableId::Books), 0, QStringLiteral("Bogus"), {})
                     .error.isEmpty());
}

TEST(SearchOnNulls, ANullColumnIsFoundWhereAnEmptyTextIs)
{
    // The same rows twice: once with NULL columns (rows written by other programs, columns
    // added later), once with the empty text in their place. Every search must list the same
    // records from both.
    test::TempFolder dir;
    const QString withNulls = dir.file(QStringLiteral("nulls.yvn"));
    const QString withEmpty = dir.file(QStringLiteral("empty.yvn"));
    {
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, withNulls).ok);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES(?, ?)"),
            {"Dune", "Frank Herbert"}));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES('', '')")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title) VALUES('Alpha')")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(deleted) VALUES('No')"))); // all NULL
    }
    ASSERT_TRUE(QFile::copy(withNulls, withEmpty));
    const TableInfo& books = tableInfo(TableId::Books);
    {
        Database db;
        ASSERT_TRUE(db.open(withEmpty));
        for (const QString& column : schemaColumns(books.sqlName)) {
            // Records are what the two files are compared by, so their numbers stay. A column name
            // cannot be a bound value, so arg() writes it into both places of %1.
            if (column != QLatin1String("record")) {
                ASSERT_TRUE(
                    db.exec(QStringLiteral("UPDATE books SET %1 = ifnull(%1, '')").arg(column)));
            }
        }
    }
    Database nulls;
    Database empty;
    ASSERT_TRUE(nulls.open(withNulls));
    ASSERT_TRUE(empty.open(withEmpty));

    // Sorts the record numbers it finds, so the two files must agree on which records match but
    // not on their order.
    auto records = [](Database& db, const SqlQuery& query) {
        Statement st = db.prepare(query.sql, query.values);
        QStringList found;
        while (st.next())
            found << st.text(st.columnCount() - 1);
        EXPECT_FALSE(st.failed()) << st.errorText().toStdString();
        found.sort();
        return found;
    };
    // Nine searches for each operator, each query run on both files. The empty text is the hard
    // case: in SQL a comparison with NULL gives NULL, which WHERE drops, so a plain comparison
    // would lose record 4.
    for (const QString& op : searchOperators())
        for (const QString& text : {QString(), QStringLiteral("a"), QStringLiteral("Dune")})
            for (int field : {0, 1, 2}) {
                const SqlQuery query = buildSearchQuery(books, field, op, text);
                EXPECT_EQ(records(nulls, query), records(empty, query))
                    << op.toStdString() << " '" << text.toStdString() << "' field " << field;
            }
    // The row of NULLs is part of the whole list.
    EXPECT_EQ(records(nulls, buildSearchQuery(books, 0, QStringLiteral("Sounds like"), {})),
        QStringList({"1", "2", "3", "4"}));
}
