#pragma once

#include "windows/AppWindow.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTreeWidget;

namespace quorvex {

class Statement;
class ShoppingPasteTarget;

// The shopping-list lookup: the shopping history above, searched as the user types, and the
// recipe's ingredients below. Sending a purchase appends it to the recipe's shopping list;
// the lookup never writes to the database and stays open for further picks.
class ShoppingLookup final : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingLookup)

public:
    // target belongs to targetWindow: once that closes, nothing is sent.
    ShoppingLookup(FormServices& services, ShoppingPasteTarget& target, QWidget* targetWindow);

    QTreeWidget* purchases() const { return m_purchases; }
    QTableWidget* ingredients() const { return m_ingredients; }
    QSplitter* splitter() const { return m_splitter; }
    QLineEdit* searchField() const { return m_search; }
    QComboBox* fieldSelector() const { return m_field; }
    QPushButton* sendButton() const { return m_send; }

    // Lists every purchase ordered by item; false when the query failed (reported).
    bool fillAll();
    // SearchShoppingList: the purchases holding the search text in the selected field.
    void SearchShoppingList();
    // SendShoppingToRecipe: true when the highlighted purchase went to the open recipe form.
    bool SendShoppingToRecipe();
    // Shows the recipe's first ingredient rows in the lower list.
    void showIngredients();

private:
    void build();
    bool addRows(Statement& query);

    ShoppingPasteTarget& m_target;
    QPointer<QWidget> m_targetWindow;
    QTreeWidget* m_purchases = nullptr;
    QTableWidget* m_ingredients = nullptr;
    QSplitter* m_splitter = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_field = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_close = nullptr;
};

// OpenShoppingLookup: opens and fills the lookup for the recipe form's shopping list.
ShoppingLookup* OpenShoppingLookup(
    FormServices& services, ShoppingPasteTarget& target, QWidget* targetWindow);

} // namespace quorvex
