// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/recipes/RecipeText.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace quorvex {

class Database;

// The latest purchase of a shopping-list item: the one bought last by its `boughton` day
// (the later record when two share a day; purchases without a readable day only when no
// other has one).
struct LatestPurchase
{
    QString shop;
    QString boughtOn; // as stored
    QString price; // as stored
};

// Looks up the latest purchase of an item by its exact name and brand; none when the
// shopping table holds no such purchase. error is set when the query failed.
std::optional<LatestPurchase> latestPurchase(
    Database& db, const QString& item, const QString& brand, QString* error = nullptr);

// The cost of a recipe from the latest prices of its shopping list.
struct RecipeCost
{
    struct Line
    {
        QString item;
        std::optional<LatestPurchase> purchase; // none: no purchase, the list's price is kept
        QString price; // the price counted, as the list shows it
    };
    std::vector<Line> lines;
    qint64 totalCents = 0;
    std::optional<qint64> perServingCents; // with a whole number of servings above 0

    // One line per item: "Milk: $2.10 at Corner Shop on 05/03/2009" or "Tea: no purchase".
    QStringList describe() const;
};

RecipeCost recipeCost(Database& db, const std::vector<ShoppingItem>& items, const QString& serves,
    const QLocale& locale = QLocale(), QString* error = nullptr);

} // namespace quorvex
