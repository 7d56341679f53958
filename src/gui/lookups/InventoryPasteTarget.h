#pragma once

#include "forms/RecordSql.h"

namespace quorvex {

// Where the inventory lookup copies an inventory item: the open gadget form.
class InventoryPasteTarget
{
public:
    virtual ~InventoryPasteTarget() = default;
    // Receives the whole inventory record (the catalogue's column order).
    virtual void pasteInventory(const RecordValues& item) = 0;
};

} // namespace quorvex
