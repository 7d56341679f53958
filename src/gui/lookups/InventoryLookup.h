// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/lookups/LookupTargets.h"
#include "gui/lookups/LookupWindow.h"

namespace quorvex {

// The inventory lookup: the inventory items whose name or supplier holds the typed text,
// from which a double click or the send button copies one into the open gadget form.
class InventoryLookup final : public LookupWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryLookup)

public:
    InventoryLookup(FormServices& services, InventoryPasteTarget& target, QWidget* owner);

    // SearchInventoryLookup: refills the list from the search text and the chosen field,
    // ordered by item name.
    void SearchInventoryLookup();
    // SelectInventoryPasteMode: copies the selected item into the open gadget form; does
    // nothing unless "Gadgets" is the current table, the gadget form is open and a row is
    // selected. True when an item was handed to the form.
    bool SelectInventoryPasteMode();

private:
    InventoryPasteTarget& m_target;
};

// OpenLinkInventoryDetails: opens the lookup with an empty list (the gadget form's inventory
// button and Alt+I).
InventoryLookup* OpenLinkInventoryDetails(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner);

} // namespace quorvex
