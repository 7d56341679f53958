// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/lookups/LookupTargets.h"
#include "gui/lookups/LookupWindow.h"

class QSplitter;
class QTableWidget;

namespace quorvex {

// The shopping-list lookup: the shopping history above, searched as the user types, and the
// recipe's ingredients below. Sending a purchase appends it to the recipe's shopping list;
// the lookup stays open for further picks.
class ShoppingLookup final : public LookupWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingLookup)

public:
    // target belongs to targetWindow: once that closes, nothing is sent.
    ShoppingLookup(FormServices& services, QWidget* targetWindow, ShoppingPasteTarget& target);

    QTableWidget* ingredients() const { return m_ingredients; }
    QSplitter* splitter() const { return m_splitter; }

    // Lists every purchase ordered by item; false when the query failed (reported).
    bool fillAll();
    // SearchShoppingList: the purchases holding the search text in the selected field.
    void SearchShoppingList();
    // SendShoppingToRecipe: true when the highlighted purchase went to the open recipe form.
    bool SendShoppingToRecipe();
    // Shows the recipe's first ingredient rows in the lower list.
    void showIngredients();

private:
    QWidget* withIngredients(QTreeWidget* purchases);
    void addPurchase(const Statement& answer);

    ShoppingPasteTarget& m_target;
    QTableWidget* m_ingredients = nullptr;
    QSplitter* m_splitter = nullptr;
};

// OpenShoppingLookup: opens and fills the lookup for the recipe form's shopping list.
ShoppingLookup* OpenShoppingLookup(
    FormServices& services, QWidget* targetWindow, ShoppingPasteTarget& target);

} // namespace quorvex
