// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forms/RecordSql.h"
#include "core/rows/RowBuilders.h"
#include "core/text/Money.h"
#include "core/text/TextUtils.h"

#include <gtest/gtest.h>
#include <optional>

using namespace quorvex;

namespace {

// Checks how amounts of money are written, read back, added up and shown in shopping rows. Four
// locales differ in decimal mark, group separator and currency sign, and each call is given its
// locale, so the system setting plays no part. The tests go from formatting and parsing, through
// whole cents, to a list row that turns stored price texts into an amount.
const QLocale Us(QLocale::English, QLocale::UnitedStates);
const QLocale Germany(QLocale::German, QLocale::Germany);
const QLocale France(QLocale::French, QLocale::France);
const QLocale Sweden(QLocale::Swedish, QLocale::Sweden);

} // namespace

TEST(Money, WhatIsFormattedReadsBackToTheSameAmountInEveryLocale)
{
    for (const QLocale& locale : {Us, Germany, France, Sweden})
        for (double amount : {0.0, 2.1, 3.5, 1234.56, 1234567.89, -12.25}) {
            const QString text = formatMoney(amount, locale);
            // The parser has to undo the formatter in the same locale, including group separators
            // and the minus sign of -12.25.
            const std::optional<double> back = parseMoney(text, locale);
            ASSERT_TRUE(back.has_value()) << text.toStdString();
            EXPECT_DOUBLE_EQ(*back, amount) << text.toStdString();
            EXPECT_EQ(GetCurrency(text, locale), text) << "formatting twice changes nothing";
        }
}

TEST(Money, ReadsTypedAmountsWithTheLocalesMarksAndAnyDollarSign)
{
    struct Case
    {
        QLocale locale;
        const char* text;
        // No value means the text is not an amount, which differs from an amount of zero.
        std::optional<double> amount;
    };
    const Case cases[] = {
        {Us, "3.5", 3.5}, {Us, "$3.50", 3.5}, {Us, " $1,234.00 ", 1234},
        {Us, "1,234", 1234}, // a group separator, not a decimal mark
        {Us, "($4.00)", -4}, {Germany, "2,10", 2.1}, {Germany, "2,10 €", 2.1},
        {Germany, "1.234,50", 1234.5},
        {Germany, "$3.5", 3.5}, // a stored "$" price with the point the field takes
        {Germany, "3.5", 3.5}, {France, "1\u202f234,50\u00a0€", 1234.5}, {Us, "", std::nullopt},
        {Us, "$", std::nullopt}, {Us, "abc", std::nullopt}, {Us, "12abc", std::nullopt},
        {Us, "1.2.3", std::nullopt}, {Us, "inf", std::nullopt},
        {Germany, "2,10 kr", std::nullopt}, // another currency is not an amount
    };
    for (const Case& c : cases) {
        const std::optional<double> amount = parseMoney(QString::fromUtf8(c.text), c.locale);
        // Presence is compared first, so a wrongly accepted or refused text fails here and the
        // values are compared when both exist.
        EXPECT_EQ(amount.has_value(), c.amount.has_value()) << c.text;
        if (amount && c.amount) {
            EXPECT_DOUBLE_EQ(*amount, *c.amount) << c.text;
        }
    }
}

TEST(Money, SymbolNumberAndCents)
{
    EXPECT_EQ(moneySymbol(Us), "$");
    EXPECT_EQ(moneySymbol(Germany), QString::fromUtf8("€"));
    EXPECT_EQ(formatMoneyNumber(1234.5, Us), "1,234.50");
    EXPECT_EQ(formatMoneyNumber(2.1, Germany), "2,10");
    // Ten cents thirty times is three units, which a double sum misses.
    qint64 cents = 0;
    double sum = 0;
    for (int i = 0; i < 30; ++i) {
        // Each 0.1 becomes 10 whole cents before adding, so thirty of them give exactly 300.
        cents += moneyCents(0.1);
        sum += 0.1;
    }
    EXPECT_EQ(cents, 300);
    EXPECT_NE(sum, 3.0);
}

TEST(Money, TheShoppingListTotalsWhatWasPaidAsStored)
{
    RowContext context;
    context.locale = Us;
    const TableInfo& shopping = tableInfo(TableId::Shopping);
    // Builds a row from an otherwise empty record; columns are found by name, so their order does
    // not matter here.
    const auto row = [&](const QString& price, const QString& total) {
        RecordValues values = emptyRecord(shopping);
        values[shopping.columnIndex("item")] = "Milk";
        values[shopping.columnIndex("price")] = price;
        values[shopping.columnIndex("total")] = total;
        return buildListRow(TableId::Shopping, values, context);
    };
    EXPECT_EQ(row("$1,234.00", "$1,234.00").amount, 1234);
    EXPECT_EQ(row("$1,234.00", "$1,234.00").cellText(5), "$1,234.00");
    // The amount comes from the total, not the price: 2.5 with a total of $7.50 counts as 7.5.
    EXPECT_EQ(row("2.5", "$7.50").amount, 7.5);
    // A total that is no amount counts as zero, so it adds nothing to a sum.
    EXPECT_EQ(row("", "ask").amount, 0);
}
