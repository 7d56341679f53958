// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"
#include "core/recipes/RecipeText.h"

#include <QString>
#include <vector>

namespace quorvex {

// The forms the lookups send their picks to. Each lookup holds its target only while the
// form it serves is open.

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

// Where the battery lookup pastes a battery: the open gadget form.
class BatteryPasteTarget
{
public:
    virtual ~BatteryPasteTarget() = default;
    // Receives the whole battery record (the catalogue's column order).
    virtual void pasteBattery(const RecordValues& battery) = 0;
};

// Where the document lookup sends a document: the open inventory form's linked documents.
class DocumentLinkTarget
{
public:
    virtual ~DocumentLinkTarget() = default;
    virtual void linkDocument(const QString& title, const QString& record) = 0;
};

// Where the inventory lookup copies an inventory item: the open gadget form.
class InventoryPasteTarget
{
public:
    virtual ~InventoryPasteTarget() = default;
    // Receives the whole inventory record (the catalogue's column order).
    virtual void pasteInventory(const RecordValues& item) = 0;
};

// One place of the postcode list, as the address form's fields are to show it.
struct PostcodePlace
{
    QString postcode;
    QString suburb;
    QString state;
};

// Where the postcode lookup pastes a place: the open address form.
class PostcodePasteTarget
{
public:
    virtual ~PostcodePasteTarget() = default;
    // Puts the place into the form's "Postcode", "Suburb" and "State" fields, as typed by
    // the user: saving the form stores them.
    virtual void pastePostcode(const PostcodePlace& place) = 0;
};

} // namespace quorvex
