// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/forms/RecordSql.h"
#include "core/recipes/RecipeCost.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Checks how a recipe's shopping items are priced from recorded purchases. Each item takes the
// latest purchase of the same item and brand, or else keeps the price from its own list, and the
// prices add up to a total that is divided by the servings. purchase() stores rows in call order,
// which decides between purchases of the same day. Prices are read and shown in the US locale.
const QLocale Us(QLocale::English, QLocale::UnitedStates);

class RecipeCostTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(OpenSystemDatabase(db, dir.file("cost.yvn")).ok); }

    // Fills an empty record by column name, so it does not depend on the order of the table's
    // columns. A failed ASSERT leaves only this helper, not the test that called it.
    void purchase(const QString& item, const QString& brand, const QString& shop,
        const QString& boughton, const QString& price)
    {
        const TableInfo& shopping = tableInfo(TableId::Shopping);
        RecordValues values = emptyRecord(shopping);
        values[shopping.columnIndex("item")] = item;
        values[shopping.columnIndex("brand")] = brand;
        values[shopping.columnIndex("boughtfrom")] = shop;
        values[shopping.columnIndex("boughton")] = boughton;
        values[shopping.columnIndex("price")] = price;
        ASSERT_TRUE(insertRecord(db, shopping, values).ok);
    }

    test::TempFolder dir;
    Database db;
};

} // namespace

TEST_F(RecipeCostTest, EachItemIsPricedFromItsLatestPurchaseOfTheSameBrand)
{
    // By day, not by the "dd/mm/yyyy" text: 02/01/2010 is later than 28/12/2009.
    purchase("Milk", "Farm", "Market", "28/12/2009", "1.80");
    purchase("Milk", "Farm", "Corner Shop", "02/01/2010", "$2.10");
    purchase("Milk", "Farm", "Kiosk", "", "9.00"); // no day: never beats a dated purchase
    purchase("Milk", "Other", "Market", "05/05/2011", "5.00"); // another brand
    purchase("O'Hara's Oats", "", "Deli", "01/01/2009", "3");
    purchase("O'Hara's Oats", "", "Deli 2", "01/01/2009", "4"); // same day: stored last wins

    // "Old Shop" and $1.00 must give way to the purchase found. Saffron has none and keeps its
    // $7.00.
    const std::vector<ShoppingItem> items{{"Milk", "Farm", "Old Shop", "", "$1.00", ""},
        {"O'Hara's Oats", "", "", "", "", ""}, {"Saffron", "Gold", "", "", "$7.00", ""}};
    const RecipeCost cost = recipeCost(db, items, "4", Us);
    // Fatal, because the lines are indexed below.
    ASSERT_EQ(cost.lines.size(), 3u);
    EXPECT_EQ(cost.lines[0].purchase->shop, "Corner Shop");
    EXPECT_EQ(cost.lines[0].price, "$2.10");
    EXPECT_EQ(cost.lines[1].purchase->shop, "Deli 2");
    EXPECT_FALSE(cost.lines[2].purchase.has_value());
    EXPECT_EQ(cost.lines[2].price, "$7.00"); // kept from the list
    EXPECT_EQ(cost.totalCents, 210 + 400 + 700);
    // 1310 / 4 is 327.5, and the half cent is rounded up.
    EXPECT_EQ(cost.perServingCents, 328); // 13.10 / 4, to the nearest cent
    EXPECT_EQ(cost.describe(),
        QStringList({"Milk: $2.10 at Corner Shop on 02/01/2010",
            "O'Hara's Oats: $4.00 at Deli 2 on 01/01/2009", "Saffron: no purchase"}));
}

TEST_F(RecipeCostTest, AnEmptyShoppingTableAndOddServingsGiveNoPerServingCost)
{
    const std::vector<ShoppingItem> items{{"Milk", "Farm", "", "", "", ""}};
    // Without a positive number of servings there is nothing to divide by, so the cost stays unset
    // and not 0.
    for (const char* serves : {"", "0", "four", "-2"}) {
        const RecipeCost cost = recipeCost(db, items, serves, Us);
        EXPECT_FALSE(cost.lines[0].purchase.has_value());
        EXPECT_EQ(cost.totalCents, 0);
        EXPECT_FALSE(cost.perServingCents.has_value()) << serves;
    }
    QString error;
    // With the table gone the query fails, which the caller learns through the optional error
    // argument.
    ASSERT_TRUE(db.exec("DROP TABLE shopping"));
    recipeCost(db, items, "2", Us, &error);
    EXPECT_FALSE(error.isEmpty());
}
