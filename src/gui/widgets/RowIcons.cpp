// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/RowIcons.h"

namespace quorvex {

// Turns a row icon into the path of its SVG resource, by picking a base name for the icon and
// putting it into one shared path pattern. The result is only a path: nothing here loads the
// picture or checks that it exists.
QString rowIconFile(RowIcon icon)
{
    const char* name = nullptr;
    // Without a default case, a compiler can warn when a new icon has no name here. Each new icon
    // needs a case and an SVG file of the same name.
    switch (icon) {
    case RowIcon::None:
        return {};
    case RowIcon::AddressComposed:
        name = "address-composed";
        break;
    case RowIcon::AddressCustom:
        name = "address-custom";
        break;
    case RowIcon::AddressNoName:
        name = "address-noname";
        break;
    case RowIcon::Inventory:
        name = "inventory";
        break;
    case RowIcon::InventoryInactive:
        name = "inventory-inactive";
        break;
    case RowIcon::DocumentPresent:
        name = "document-present";
        break;
    case RowIcon::DocumentMissing:
        name = "document-missing";
        break;
    case RowIcon::Battery:
        name = "battery";
        break;
    case RowIcon::Book:
        name = "book";
        break;
    case RowIcon::Gadget:
        name = "gadget";
        break;
    case RowIcon::Lending:
        name = "lending";
        break;
    case RowIcon::ClockNotDue:
        name = "clock-notdue";
        break;
    case RowIcon::ClockDueToday:
        name = "clock-duetoday";
        break;
    case RowIcon::ClockReturned:
        name = "clock-returned";
        break;
    case RowIcon::ClockOverdue:
        name = "clock-overdue";
        break;
    case RowIcon::ClockNoDate:
        name = "clock-nodate";
        break;
    case RowIcon::Recipe:
        name = "recipe";
        break;
    case RowIcon::Shopping:
        name = "shopping";
        break;
    case RowIcon::Email:
        name = "email";
        break;
    }
    // ClockOverdue gives ":/icons/rows/clock-overdue.svg". A value outside the cases leaves the
    // name null and gives the empty text.
    return name ? QStringLiteral(":/icons/rows/%1.svg").arg(QLatin1String(name)) : QString();
}

} // namespace quorvex
