// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recipes/RecipeText.h"

#include "core/text/Money.h"
#include "core/text/TextUtils.h"

#include <algorithm>

namespace quorvex {

namespace {

// Packs a recipe's lists into single texts and unpacks them again, with one pair of functions per
// column sharing these two separators. The encoders write values as they are given, so separators
// must be kept out beforehand, with holdsSeparator to detect them and withoutSeparators to drop
// them. The decoders accept uneven rows and keep surplus text. The price functions at the end
// format and add up the list's amounts.
const QChar ValueSeparator = QLatin1Char('|');
const QChar RowSeparator = QLatin1Char('~');

} // namespace

bool holdsSeparator(const QString& text)
{
    return text.contains(ValueSeparator) || text.contains(RowSeparator);
}

QString withoutSeparators(const QString& text)
{
    QString kept = text;
    kept.remove(ValueSeparator);
    kept.remove(RowSeparator);
    return kept;
}

QStringList decodeCategories(const QString& ecategory)
{
    // Splitting an empty text would give one empty category instead of none.
    if (ecategory.isEmpty())
        return {};
    QStringList categories = ecategory.split(ValueSeparator);
    // The stable sort keeps categories that differ only in letter case in their stored order.
    std::stable_sort(categories.begin(), categories.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return categories;
}

QString encodeCategories(const QStringList& categories)
{
    return categories.join(ValueSeparator);
}

std::vector<IngredientRow> decodeIngredients(const QString& ingredients)
{
    std::vector<IngredientRow> rows;
    if (ingredients.isEmpty())
        return rows;
    for (const QString& field : ingredients.split(RowSeparator)) {
        // Only the first "|" divides the row: "a|b|c" gives "a" and "b|c".
        const qsizetype bar = field.indexOf(ValueSeparator);
        if (bar < 0)
            rows.push_back({field, {}});
        else
            rows.push_back({field.left(bar), field.mid(bar + 1)});
    }
    return rows;
}

QString encodeIngredients(const std::vector<IngredientRow>& rows)
{
    QStringList fields;
    // The "|" is written even when the second cell is empty, so a row stored as "salt" is written
    // back as "salt|".
    for (const IngredientRow& row : rows)
        fields << row.first + ValueSeparator + row.second;
    return fields.join(RowSeparator);
}

std::vector<ShoppingItem> decodeShoppingList(const QString& shopping)
{
    std::vector<ShoppingItem> items;
    QStringList entries = shopping.split(RowSeparator);
    // "a~b~" splits into "a", "b" and an empty text, which is dropped here; "a~b" keeps both of
    // its entries.
    if (shopping.endsWith(RowSeparator))
        entries.removeLast(); // what follows the last "~" is no item
    for (const QString& entry : entries) {
        // An empty column splits into one empty entry and must give no items. An empty entry
        // within a longer text, as in "a~~b~", is kept as an empty item.
        if (entry.isEmpty() && shopping.isEmpty())
            break;
        QStringList fields = entry.split(ValueSeparator);
        // Filling up to six makes the fixed indexes below valid for short entries.
        while (fields.size() < 6)
            fields << QString();
        // Puts back the "|" between surplus fields, so a note stored as "fresh|cold" comes out
        // whole.
        const QString note = fields.mid(5).join(ValueSeparator);
        items.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], note});
    }
    return items;
}

QString encodeShoppingList(const std::vector<ShoppingItem>& items)
{
    QString text;
    // Each item ends with "~", the last one too, which is the ending decodeShoppingList removes.
    for (const ShoppingItem& item : items)
        text += item.fields().join(ValueSeparator) + RowSeparator;
    return text;
}

QString shownPrice(const QString& price, const QLocale& locale)
{
    if (price.trimmed().isEmpty())
        return price;
    return GetCurrency(price, locale);
}

qint64 shoppingTotalCents(const QStringList& prices, const QLocale& locale)
{
    qint64 cents = 0;
    // Each price is turned into cents before it is added, so the sum is made in whole numbers. One
    // that cannot be read adds 0.
    for (const QString& price : prices)
        cents += moneyCents(parseMoney(price, locale).value_or(0));
    return cents;
}

} // namespace quorvex
