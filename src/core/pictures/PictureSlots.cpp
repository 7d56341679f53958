#include "pictures/PictureSlots.h"

namespace quorvex {

std::optional<PictureSlot> pictureSlotFor(const AppPaths& paths, const QString& table)
{
    if (table == QLatin1String("Addresses"))
        return PictureSlot{paths.addressPictures, PictureBoxSizes::address, true};
    if (table == QLatin1String("Batteries"))
        return PictureSlot{paths.batteryPictures, PictureBoxSizes::battery, true};
    if (table == QLatin1String("Books"))
        return PictureSlot{paths.bookPictures, PictureBoxSizes::book, true};
    if (table == QLatin1String("Gadgets"))
        return PictureSlot{paths.gadgetPictures, PictureBoxSizes::gadget, true};
    if (table == QLatin1String("Gbatteries"))
        return PictureSlot{paths.batteryPictures, PictureBoxSizes::battery, false};
    if (table == QLatin1String("Inventory"))
        return PictureSlot{paths.inventoryPictures, PictureBoxSizes::inventory, true};
    if (table == QLatin1String("Recipes"))
        return PictureSlot{paths.recipePictures, PictureBoxSizes::recipe, true};
    if (table == QLatin1String("Shopping"))
        return PictureSlot{paths.shoppingPictures, PictureBoxSizes::shopping, true};
    return std::nullopt;
}

} // namespace quorvex
