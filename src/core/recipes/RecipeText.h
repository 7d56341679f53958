// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace quorvex {

// How a recipe's multi-valued columns are held in their text columns. "|" separates the
// values of a row and "~" the rows, so neither can be part of a value the user types.

// The two characters the encodings reserve.
bool holdsSeparator(const QString& text);
QString withoutSeparators(const QString& text);

// `ecategory`: the extra categories joined with "|". The empty text is none; a text without
// "|" is one category. Decoded in ascending order, letter case ignored (SetCategoryList).
QStringList decodeCategories(const QString& ecategory);
QString encodeCategories(const QStringList& categories);

// `ingredients`: rows joined with "~", each its first cell, "|", its second cell. A row
// without "|" has only a first cell; a second "|" belongs to the second cell, so nothing
// stored is lost. Every stored row is decoded, however many.
struct IngredientRow
{
    QString first;
    QString second;
    friend bool operator==(const IngredientRow&, const IngredientRow&) = default;
};
std::vector<IngredientRow> decodeIngredients(const QString& ingredients);
QString encodeIngredients(const std::vector<IngredientRow>& rows);

// `shopping`: each item's six fields joined with "|" and followed by "~". A last item that
// lost its "~" is still an item, and fields past the sixth stay in the note.
struct ShoppingItem
{
    QString item;
    QString brand;
    QString shop; // the purchase's `boughtfrom`
    QString aisle;
    QString price; // as shown in the list
    QString note;
    QStringList fields() const { return {item, brand, shop, aisle, price, note}; }
    friend bool operator==(const ShoppingItem&, const ShoppingItem&) = default;
};
std::vector<ShoppingItem> decodeShoppingList(const QString& shopping);
QString encodeShoppingList(const std::vector<ShoppingItem>& items);

// A stored price as the list shows it: in the locale's currency format when it reads as an
// amount, as stored otherwise, empty when empty.
QString shownPrice(const QString& price, const QLocale& locale = QLocale());
// GetShoppingTotal: the sum of the prices that read as amounts, in cents.
qint64 shoppingTotalCents(const QStringList& prices, const QLocale& locale = QLocale());

} // namespace quorvex
