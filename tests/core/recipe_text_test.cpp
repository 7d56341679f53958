// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recipes/RecipeText.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Checks the texts in which a recipe's categories, ingredients and shopping list are stored, and
// how prices are shown and added. "|" parts categories and fields, and "~" parts ingredient rows
// but ends each shopping item. Decoding accepts incomplete text, and encoding writes it back in
// full form. A separator inside a value would read as a boundary, so there are helpers to find and
// remove both characters.
const QLocale Us(QLocale::English, QLocale::UnitedStates);
// Here the comma marks decimals and the dot groups thousands, the reverse of the US format.
const QLocale Germany(QLocale::German, QLocale::Germany);

} // namespace

TEST(RecipeCategories, DecodeSortsIgnoringCaseAndEncodeJoins)
{
    EXPECT_EQ(decodeCategories("Soup|dessert|Bread"), QStringList({"Bread", "dessert", "Soup"}));
    EXPECT_EQ(decodeCategories("Soup|"), QStringList({"", "Soup"})); // an empty entry on top
    EXPECT_EQ(decodeCategories("Soup"), QStringList({"Soup"}));
    // Empty text gives no entry at all, not one empty entry.
    EXPECT_EQ(decodeCategories(""), QStringList());
    EXPECT_EQ(encodeCategories({"Bread", "O'Brien's 😀"}), "Bread|O'Brien's 😀");
    EXPECT_EQ(encodeCategories({}), "");
}

TEST(RecipeIngredients, EveryStoredRowRoundTrips)
{
    const std::vector<IngredientRow> rows = decodeIngredients("Flour|2 cups~Salt~~Egg|1|large~a|");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (IngredientRow{"Flour", "2 cups"}));
    EXPECT_EQ(rows[1], (IngredientRow{"Salt", ""})); // no "|": only a first cell
    EXPECT_EQ(rows[2], (IngredientRow{"", ""}));
    EXPECT_EQ(rows[3], (IngredientRow{"Egg", "1|large"})); // nothing after a second "|" lost
    EXPECT_EQ(rows[4], (IngredientRow{"a", ""}));
    // Rows come back with their "|" even where it was missing, so Salt becomes "Salt|" and the
    // empty row "|". No "~" follows the last row.
    EXPECT_EQ(encodeIngredients(rows), "Flour|2 cups~Salt|~|~Egg|1|large~a|");

    QStringList forty;
    for (int i = 1; i <= 40; ++i)
        forty << QString("Item %1|%1 g").arg(i);
    const QString stored = forty.join('~');
    EXPECT_EQ(decodeIngredients(stored).size(), 40u);
    EXPECT_EQ(encodeIngredients(decodeIngredients(stored)), stored);
    EXPECT_TRUE(decodeIngredients("").empty());
}

TEST(RecipeShoppingList, ItemsDecodeAndEncodeWithoutLoss)
{
    const std::vector<ShoppingItem> one = decodeShoppingList("Milk|Farm|Corner|3|2.10|fresh~");
    // The closing "~" ends the item and does not start a second, empty one.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (ShoppingItem{"Milk", "Farm", "Corner", "3", "2.10", "fresh"}));
    EXPECT_EQ(encodeShoppingList(one), "Milk|Farm|Corner|3|2.10|fresh~");

    // The last item lost its "~": it is still shown, and saved terminated.
    const std::vector<ShoppingItem> two = decodeShoppingList("A|b|c|d|1|n~B|||||~");
    EXPECT_EQ(two.size(), 2u);
    const std::vector<ShoppingItem> unterminated = decodeShoppingList("A|b|c|d|1|n~B|x");
    // "B|x" has only two of the six fields; the rest read as empty.
    ASSERT_EQ(unterminated.size(), 2u);
    EXPECT_EQ(unterminated[1], (ShoppingItem{"B", "x", "", "", "", ""}));
    // Extra fields stay in the note.
    EXPECT_EQ(decodeShoppingList("A|b|c|d|1|n|more~")[0].note, "n|more");
    EXPECT_TRUE(decodeShoppingList("").empty());
}

TEST(RecipeShoppingList, PricesShowAsMoneyAndTotalInCents)
{
    EXPECT_EQ(shownPrice("2.10", Us), "$2.10");
    EXPECT_EQ(shownPrice("$2.10", Us), "$2.10"); // a stored "$" is not doubled
    EXPECT_EQ(shownPrice("", Us), "");
    EXPECT_EQ(shownPrice("ask", Us), "ask");
    // The amount and the euro sign are joined by a no-break space, not the plain one that was
    // typed.
    EXPECT_EQ(shownPrice("2,10 €", Germany), QString::fromUtf8("2,10\u00a0€"));

    // 2.10 + 1234.00 + 0.10 makes 1236.20, so 123620 cents; the empty price and "ask" add nothing.
    EXPECT_EQ(shoppingTotalCents({"$2.10", "$1,234.00", "", "ask", "$0.10"}, Us), 123620);
    EXPECT_EQ(shoppingTotalCents({"2,10 €", "1.234,00 €"}, Germany), 123610);
    EXPECT_EQ(shoppingTotalCents({}, Us), 0);
}

TEST(RecipeSeparators, AreFoundAndRemoved)
{
    EXPECT_TRUE(holdsSeparator("a|b"));
    EXPECT_TRUE(holdsSeparator("a~b"));
    EXPECT_FALSE(holdsSeparator("a-b 😀"));
    // Separators are dropped without a space in their place.
    EXPECT_EQ(withoutSeparators("a|b~c"), "abc");
}
