// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recipes/RecipeCost.h"

#include "core/db/Database.h"
#include "core/db/Statement.h"
#include "core/text/Dates.h"
#include "core/text/Money.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Prices a recipe from what was last paid for the items on its shopping list. recipeCost asks
// latestPurchase about each item, keeps the answer and the price counted as a line, and then works
// out the total and the share per serving; describe turns those lines into text. Each item costs
// one query, and a failed one does not stop the rest.
std::optional<LatestPurchase> latestPurchase(
    Database& db, const QString& item, const QString& brand, QString* error)
{
    Statement st = db.prepare(
        u"SELECT boughtfrom,boughton,price FROM shopping WHERE item=? AND brand=? ORDER BY record"_s,
        {item, brand});
    std::optional<LatestPurchase> latest;
    QDate latestDay;
    while (st.next()) {
        const QDate day = parseDate(st.text(1));
        // Later rows win ties, so the record stored last counts for its day.
        if (!latest || (day.isValid() && (!latestDay.isValid() || day >= latestDay))
            || (!day.isValid() && !latestDay.isValid())) {
            latest = LatestPurchase{st.text(0), st.text(1), st.text(2)};
            // Stays invalid until a readable day turns up. With rows dated unreadable, 1 May,
            // unreadable, the first is taken, the second replaces it and the third changes
            // nothing.
            latestDay = day;
        }
    }
    // The text is written only on failure and not cleared otherwise, so over several items the
    // caller sees the last failure.
    if ((st.failed() || !st.isValid()) && error)
        *error = st.errorText();
    return latest;
}

QStringList RecipeCost::describe() const
{
    QStringList texts;
    for (const Line& line : lines) {
        if (!line.purchase) {
            texts << line.item + u": no purchase"_s;
            continue;
        }
        QString text = line.item + u": "_s + line.price;
        if (!line.purchase->shop.isEmpty())
            text += u" at "_s + line.purchase->shop;
        if (!line.purchase->boughtOn.isEmpty())
            text += u" on "_s + line.purchase->boughtOn;
        texts << text;
    }
    return texts;
}

RecipeCost recipeCost(Database& db, const std::vector<ShoppingItem>& items, const QString& serves,
    const QLocale& locale, QString* error)
{
    RecipeCost cost;
    QStringList prices;
    for (const ShoppingItem& item : items) {
        RecipeCost::Line line{item.item, latestPurchase(db, item.item, item.brand, error), {}};
        // A purchase's price counts even when it is empty; the list's own price is used only when
        // there is no purchase.
        line.price = line.purchase ? shownPrice(line.purchase->price, locale) : item.price;
        prices << line.price;
        cost.lines.push_back(std::move(line));
    }
    // The prices were formatted for this locale and are read back here, so both steps must use the
    // same one.
    cost.totalCents = shoppingTotalCents(prices, locale);
    bool ok = false;
    const int servings = serves.trimmed().toInt(&ok);
    // Adding half the divisor rounds to the nearest cent: 500 cents for 3 servings give (500 + 1)
    // / 3 = 167.
    if (ok && servings > 0)
        cost.perServingCents = (cost.totalCents + servings / 2) / servings;
    return cost;
}

} // namespace quorvex
