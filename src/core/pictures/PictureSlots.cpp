// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/PictureSlots.h"

namespace quorvex {

// Tells where a table's pictures are stored, how large the form shows them and whether the slot
// sets the record's picture file. pictureSlotFor answers by table, and installedBatterySlot covers
// the extra battery picture on the gadget form.
std::optional<PictureSlot> pictureSlotFor(const AppPaths& paths, TableId table)
{
    switch (table) {
    case TableId::Addresses:
        return PictureSlot{paths.addressPictures, PictureBoxSizes::address, true};
    case TableId::Batteries:
        return PictureSlot{paths.batteryPictures, PictureBoxSizes::battery, true};
    case TableId::Books:
        return PictureSlot{paths.bookPictures, PictureBoxSizes::book, true};
    case TableId::Gadgets:
        return PictureSlot{paths.gadgetPictures, PictureBoxSizes::gadget, true};
    case TableId::Inventory:
        return PictureSlot{paths.inventoryPictures, PictureBoxSizes::inventory, true};
    case TableId::Recipes:
        return PictureSlot{paths.recipePictures, PictureBoxSizes::recipe, true};
    case TableId::Shopping:
        return PictureSlot{paths.shoppingPictures, PictureBoxSizes::shopping, true};
    // Named rather than left to a default label, so that the compiler can warn when a new TableId
    // is not handled.
    case TableId::Documents:
    case TableId::Lending:
        break;
    }
    return std::nullopt;
}

PictureSlot installedBatterySlot(const AppPaths& paths)
{
    // Same folder and box as the Batteries slot; only the flag differs.
    return {paths.batteryPictures, PictureBoxSizes::battery, false};
}

} // namespace quorvex
