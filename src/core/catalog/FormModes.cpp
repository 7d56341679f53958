// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalog/FormModes.h"

#include <array>

namespace quorvex {

namespace {

// Supplies each record table's form with its wording: mode names, window titles, message flags and
// the word for one record. modes turns the literals into a FormModes, and formModes keeps one per
// table in a static array, built on the first call. Entries are found by position alone, so their
// order must follow TableId.
FormModes modes(const char* record, const char* add, const char* edit, const char* addTitle,
    const char* editTitle, bool addMessage = true, bool editMessage = true)
{
    // Filled by position in FormModes' field order, where the record word comes last although it
    // is the first parameter; swapped texts would still compile.
    return {QString::fromUtf8(add), QString::fromUtf8(edit), QString::fromUtf8(addTitle),
        QString::fromUtf8(editTitle), addMessage, editMessage, QString::fromUtf8(record)};
}

} // namespace

const FormModes& formModes(TableId table)
{
    // In table order; the lending, recipe and shopping edit titles go on with the record's
    // own name. Opening a document for editing shows no message.
    static const std::array<FormModes, 9> All{
        modes("address", "Add Address", "Edit Address", "  Add a new address to the address book",
            "  Edit the current address details"),
        modes("battery", "Add Battery", "Edit Battery", "  Add a new battery to the battery list",
            " Edit the current battery details"),
        modes("book", "Add Book", "Edit Book", "  Add a new book to the library",
            "  Edit the current book's details"),
        modes("document", "Add Document", "Edit Document",
            "  Add a new document to the document list", "  Edit the current document's details",
            true, false),
        modes("gadget", "Add Gadget", "Edit Gadget", "  Add a new gadget to the gadget list",
            "  Edit the current gadget's details"),
        modes("inventory item", "Add Inventory", "Edit Inventory",
            "  Add a new item to the inventory list", "  Edit the current inventory details"),
        modes("loan", "Add lending", "Edit lending",
            "  Add a new loan item to the lending database", "  Editing ", false),
        modes("recipe", "Add recipe", "Edit recipe",
            "  Add a new recipe item to the recipe database", "  Editing ", false),
        modes("shopping item", "Add shopping", "Edit shopping",
            "  Add a new grocery item to the shopping list", "  Editing ", false),
    };
    // TableId::Books is 2 and so picks the third entry, "book". The reference stays valid for the
    // whole run.
    return All[std::size_t(table)];
}

} // namespace quorvex
