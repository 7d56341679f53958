#pragma once

#include "recipes/RecipeText.h"

#include <vector>

namespace quorvex {

// Where the shopping-list lookup sends a purchase: the open recipe form's shopping list.
class ShoppingPasteTarget
{
public:
    virtual ~ShoppingPasteTarget() = default;
    // Appends the item, as the lookup shows it, and recomputes the total.
    virtual void addShoppingItem(const ShoppingItem& item) = 0;
    // The recipe's ingredient rows, shown beside the purchases.
    virtual std::vector<IngredientRow> ingredientRows() const = 0;
};

} // namespace quorvex
