// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison operators compare numbers, amounts and dates by value on the columns that
// hold them, where the value and the search text both read so in the user's locale; anything
// else still compares as text.
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/ListRecords.h"
#include "core/search/SearchIndex.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace Qt::StringLiterals;

namespace {

const int Price = 6; // the search fields of shopping after "All fields"
const int BoughtOn = 5; // and of inventory

class TypedComparison : public ::testing::Test
{
protected:
    ~TypedComparison() override { QLocale::setDefault(m_locale); }

    // Opens a fresh database in the locale, with shopping items named by their price and
    // inventory items by the day they were bought.
    void open(const QLocale& locale, const QStringList& prices, const QStringList& dates)
    {
        QLocale::setDefault(locale);
        ASSERT_TRUE(OpenSystemDatabase(m_db, m_folder.file(locale.name() + ".yvn")).ok);
        for (const QString& price : prices)
            ASSERT_TRUE(m_db.exec("INSERT INTO shopping(item, price) VALUES(?, ?)",
                {"price " + price, price.isNull() ? QString() : price}));
        for (const QString& date : dates)
            ASSERT_TRUE(m_db.exec(
                "INSERT INTO inventory(itemname, boughton) VALUES(?, ?)", {"date " + date, date}));
        // A price stored as NULL.
        ASSERT_TRUE(m_db.exec("INSERT INTO shopping(item, price) VALUES('price NULL', NULL)"));
    }

    // The names of the items a search keeps: shopping items for a price, else inventory.
    QSet<QString> items(int field, const char* op, const QString& text)
    {
        const bool prices = field == Price || field == 0;
        const TableInfo& table = tableInfo(prices ? TableId::Shopping : TableId::Inventory);
        const ListRecords found = collectListRecords(
            m_db, table, listRecordsQuery(table, field, QString::fromLatin1(op), text), {});
        EXPECT_TRUE(found.error.isEmpty()) << found.error.toStdString();
        QSet<QString> out;
        for (const qint64 record : found.records)
            out << m_db.scalar(u"SELECT %1 FROM %2 WHERE record = ?"_s.arg(
                                   prices ? u"item"_s : u"itemname"_s, table.sqlName),
                {QString::number(record)});
        return out;
    }

    test::TempFolder m_folder;
    Database m_db;

private:
    QLocale m_locale;
};

struct Case
{
    int field;
    const char* op;
    const char* text;
    QSet<QString> kept;
};

} // namespace

TEST_F(TypedComparison, PricesAndDatesCompareByValueInAustralia)
{
    open(QLocale(QLocale::English, QLocale::Australia),
        {"7.50", "100", "$1,234.50", "-3", "12 boxes", ""},
        {"15/01/2019", "01/07/2020", "31/12/2020", "01/06/2020", "1999", "31-12-2020"});
    const QSet<QString> emptyPrices{"price ", "price NULL"};
    const Case cases[] = {
        // "12 boxes" and the empty prices do not read as numbers: they compare as texts.
        {Price, "Less than", "20",
            QSet<QString>{"price 7.50", "price -3", "price 12 boxes"} + emptyPrices},
        {Price, "Greater than", "99.99", {"price 100", "price $1,234.50"}},
        {Price, "Greater than or equal to", "$1,234.50", {"price $1,234.50", "price 12 boxes"}},
        {Price, "Equal to", "7.5", {"price 7.50"}},
        {Price, "Less than or equal to", "-3", QSet<QString>{"price -3"} + emptyPrices},
        {Price, "Does not equal", "100",
            QSet<QString>{"price 7.50", "price $1,234.50", "price -3", "price 12 boxes"}
                + emptyPrices},
        // A search text that is no number compares as text, as ever: "100" < "12 boxes".
        {Price, "Less than", "12 boxes",
            QSet<QString>{"price 100", "price -3", "price $1,234.50"} + emptyPrices},
        // Later dates only, by day; texts that are no dates still compare as texts.
        {BoughtOn, "Greater than", "01/06/2020",
            {"date 01/07/2020", "date 31/12/2020", "date 1999", "date 31-12-2020"}},
        {BoughtOn, "Less than or equal to", "01/06/2020", {"date 15/01/2019", "date 01/06/2020"}},
        {BoughtOn, "Equal to", "31/12/2020", {"date 31/12/2020"}},
        // "All fields": the price by value, the texts as texts.
        {0, "Equal to", "7.500", {"price 7.50"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items(c.field, c.op, QString::fromUtf8(c.text)), c.kept) << c.op << " " << c.text;
    // Words and patterns stay text matches.
    EXPECT_EQ(items(Price, "Starts with", "7.5"), QSet<QString>{"price 7.50"});
    EXPECT_EQ(items(Price, "Sounds like", "7,5"), QSet<QString>{});
}

TEST_F(TypedComparison, AGermanDecimalCommaReadsAsTheNumberItIs)
{
    open(QLocale(QLocale::German, QLocale::Germany), {"7,50", "100", "1.234,50 €", "20"}, {});
    EXPECT_EQ(items(Price, "Less than", "20"), (QSet<QString>{"price 7,50", "price NULL"}));
    EXPECT_EQ(items(Price, "Equal to", "7,5"), QSet<QString>{"price 7,50"});
    EXPECT_EQ(items(Price, "Greater than", "1000"), QSet<QString>{"price 1.234,50 €"});
    // The search index leaves comparisons to the table: the same rows with it.
    ASSERT_TRUE(attachSearchIndex(m_db));
    EXPECT_EQ(items(Price, "Less than", "20"), (QSet<QString>{"price 7,50", "price NULL"}));
}
