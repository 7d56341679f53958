// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace quorvex {

// A column whose values name pictures in one folder below Pictures/.
struct PictureReference
{
    const char* table;
    const char* column;
    const char* folder;
};

// Every picture column of the schema with its folder. Gadgets also show the picture of their
// installed battery, but that is the battery record's own picture.
constexpr std::array<PictureReference, 7> pictureReferences()
{
    return {{{"addresses", "photo", "Address"}, {"batteries", "picture", "Battery"},
        {"books", "picture", "Book"}, {"gadgets", "picture", "Gadget"},
        {"inventory", "picture", "Inventory"}, {"recipes", "photo", "Recipes"},
        {"shopping", "picture", "Shopping"}}};
}

} // namespace quorvex
