// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/recipes/RecipeText.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvex {

class EditableGrid;
struct RecipeCost;

// The recipe form's "Shopping list" page: the grocery items the recipe needs, editable in
// place, with add and delete buttons and the estimated total of their prices.
class RecipeShoppingTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeShoppingTab)

public:
    explicit RecipeShoppingTab(QWidget* parent = nullptr);

    EditableGrid* list() const { return m_list; }
    QLineEdit* totalField() const { return m_total; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* webButton() const { return m_web; }
    QLabel* symbolLabel() const { return m_symbol; }
    QPushButton* refreshButton() const { return m_refresh; }
    QLabel* costDetails() const { return m_details; }
    QLabel* perServing() const { return m_perServing; }

    // Where the number of servings comes from, for the cost per serving.
    void setServesSource(std::function<QString()> serves) { m_serves = std::move(serves); }
    // Shows a cost worked out from the latest purchases: their prices in the list, the
    // items without a purchase marked, and where each price came from.
    void showCost(const RecipeCost& cost);

    std::vector<ShoppingItem> items() const;
    // Shows the items with their prices in the currency format, then the total.
    void setItems(const std::vector<ShoppingItem>& items);
    void clearItems();
    // SendShoppingToRecipe's end: appends an item as shown.
    void appendItem(const ShoppingItem& item);
    // DeleteShoppingListItem: removes the highlighted item, if any.
    void DeleteShoppingListItem();
    // GetShoppingTotal: the sum of the prices, with two decimals in the user's locale.
    void GetShoppingTotal();

private:
    EditableGrid* m_list = nullptr;
    QLineEdit* m_total = nullptr;
    QLabel* m_symbol = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_web = nullptr;
    QPushButton* m_refresh = nullptr;
    QLabel* m_details = nullptr;
    QLabel* m_perServing = nullptr;
    std::function<QString()> m_serves;
};

} // namespace quorvex
