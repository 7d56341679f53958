#include "TestSupport.h"
#include "catalog/TableCatalog.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "search/SearchQuery.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace {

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

    QStringList titles(int field, const char* op, const QString& text)
    {
        const SqlQuery q
            = buildSearchQuery(tableInfo(TableId::Books), field, QString::fromUtf8(op), text);
        EXPECT_TRUE(q.error.isEmpty());
        Statement st = db.prepare(q.sql, q.values);
        QStringList out;
        while (st.next())
            out << st.text(0);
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
    const Case cases[] = {
        {"Starts with", QStringLiteral("son"), {"Sonia"}},
        {"Ends with", QStringLiteral("son"), {"Jackson"}},
        {"Sounds like", QStringLiteral("o'b"), {"O'Brien"}},
        {"Equal to", QStringLiteral("O'Brien"), {"O'Brien"}},
        {"Greater than", QStringLiteral("5"),
            {"50% off", "60", "7", "Jackson", "Mixed Case", "O'Brien", "Sonia", "a_b", "axb"}},
        {"Less than", QStringLiteral("5"), {"100"}},
        {"Less than or equal to", QStringLiteral("50% off"), {"100", "50% off"}},
        {"Sounds like", QStringLiteral("%"),
            {"100", "50% off", "60", "7", "Jackson", "Mixed Case", "O'Brien", "Sonia", "a_b",
                "axb"}},
        {"Sounds like", QStringLiteral("a_b"), {"a_b", "axb"}},
        {"Sounds like", QStringLiteral("mixed c"), {"Mixed Case"}},
        {"Sounds like", QStringLiteral("'); DROP TABLE books; --"), {}},
        {"Sounds like", QString(10000, QLatin1Char('z')), {}},
        {"Sounds like", QStringLiteral("back\\slash\x01"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(1, c.op, c.text), c.expected)
            << c.op << " " << c.text.left(20).toStdString();
    EXPECT_EQ(titles(0, "Equal to", QString()).size(), 10); // author is empty everywhere
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM books")), QStringLiteral("10"));
}

TEST(SearchQuery, AllFieldsJoinsEveryColumnWithTheSameConditionAndSorts)
{
    const SqlQuery q = buildSearchQuery(
        tableInfo(TableId::Batteries), 0, QStringLiteral("Sounds like"), QStringLiteral("ab"));
    EXPECT_EQ(q.sql,
        QStringLiteral(
            "SELECT * FROM batteries WHERE size LIKE ?1 OR type LIKE ?1 OR brand LIKE ?1 OR "
            "voltage LIKE ?1 OR manufacturer LIKE ?1 OR manuweb LIKE ?1 OR rechargeable LIKE ?1 "
            "OR lifetime LIKE ?1 OR note LIKE ?1 ORDER BY brand"));
    EXPECT_EQ(q.values, QStringList({"%ab%"}));
    const SqlQuery shop = buildSearchQuery(
        tableInfo(TableId::Shopping), 5, QStringLiteral("Equal to"), QStringLiteral("x"));
    EXPECT_EQ(shop.sql, QStringLiteral("SELECT * FROM shopping WHERE boughton = ?1 ORDER BY item"));
    EXPECT_FALSE(buildSearchQuery(tableInfo(TableId::Books), 0, QStringLiteral("Bogus"), {})
                     .error.isEmpty());
}
