// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/forms/RecordForm.h"
#include "gui/lookups/LookupTargets.h"

#include <QPointer>

class QListView;
class QListWidget;
class QStringListModel;

namespace quorvex {

class EditableGrid;
class NoteEditor;
class RecipeShoppingTab;
class ShoppingLookup;

// The recipe form: seven pages (details with the extra categories, ingredients, instructions,
// nutrition, picture, comments, shopping list). The extra categories, the ingredient grid
// and the shopping list are stored encoded in their text columns.
class RecipeForm final : public RecordForm, public ShoppingPasteTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeForm)

public:
    explicit RecipeForm(FormServices& services);

    static const FormDeclaration& declared();

    // The categories a recipe can add: a plain list model, as a long list of categories would
    // otherwise cost an item object each.
    QListView* availableCategories() const { return m_available; }
    QListWidget* extraCategories() const { return m_extra; }
    EditableGrid* ingredients() const { return m_ingredients; }
    RecipeShoppingTab* shoppingTab() const { return m_shopping; }
    ShoppingLookup* shoppingLookup() const;

    // AddExtraCategory: the highlighted available category joins the extra ones, unless
    // they already hold it in any letter case.
    void AddExtraCategory();
    // DeleteExtraCategory: the highlighted extra category goes back to the available ones.
    void DeleteExtraCategory();
    // Prices the shopping list from the latest purchase of each item and brand.
    void refreshRecipeCost();
    // OpenShoppingLookup (the add button and Alt+A).
    ShoppingLookup* OpenShoppingLookup();

    void addShoppingItem(const ShoppingItem& item) override;
    std::vector<IngredientRow> ingredientRows() const override;

protected:
    void prepareForm() override;
    QString editTitle(const RecordValues& record) const override;

private:
    void buildCategoryLists();
    void buildIngredients();
    void buildShoppingList();
    void addLoadNoteButton(const QString& tab, const QString& column);
    void loadNoteInto(const QString& column);
    void openHomePage();

    QListView* m_available = nullptr;
    QStringListModel* m_availableModel = nullptr;
    QListWidget* m_extra = nullptr;
    EditableGrid* m_ingredients = nullptr;
    RecipeShoppingTab* m_shopping = nullptr;
    QPointer<ShoppingLookup> m_lookup;
};

// SetCategoryList: fills a list with the categories of an `ecategory` text, sorted.
void SetCategoryList(QListWidget* list, const QString& ecategory);

} // namespace quorvex
