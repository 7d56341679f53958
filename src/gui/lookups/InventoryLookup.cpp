// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/InventoryLookup.h"

#include "core/forms/LookupQueries.h"
#include "gui/windows/FormServices.h"

#include <QLineEdit>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Offers the inventory items in the shared lookup frame and passes the chosen one to an
// InventoryPasteTarget. The constructor gives declare() the columns, tips and two callbacks; from
// then on each change of the text runs the search, and a double click or the button runs the send.
// The rows only identify a record: the send reads it whole from the database before the target
// gets it.
constexpr RecordListColumn Columns[] = {{"Item name", 260}, {"Bought from", 200}};

} // namespace

InventoryLookup::InventoryLookup(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner)
    : LookupWindow(services, owner, u"inventory-lookup.html"_s)
    , m_target(target)
{
    declare({.title = u"  Search the inventory list for a gadget"_s,
        .list = {Columns, "Record", {500, 300}, u":/icons/rows/inventory.svg"_s},
        .search = {LookupBar::Captioned, {u"All fields"_s, u"Item name"_s, u"Bought from"_s}},
        .target = {TableId::Gadgets, true},
        .announced = true,
        .tips = {.list = u"Double left click on a displayed inventory item to automatically fill "
                         "in the fields in the form that called it."_s,
            .button = u"Send the selected inventory item to the form that called it."_s},
        .onSearch = [this] { SearchInventoryLookup(); },
        .onSend = [this] { return SelectInventoryPasteMode(); }});
}

void InventoryLookup::SearchInventoryLookup()
{
    // The selector's index is cast straight to InventorySearchField, so the entries given to
    // declare() must stay in the order of that enum.
    refill(inventoryLookupQuery(searchField()->text(), InventorySearchField(chosenField())));
}

bool InventoryLookup::SelectInventoryPasteMode()
{
    // Two tables play a part: the declared target, Gadgets, decides whether sending is allowed,
    // while Inventory is where the record is read.
    return sendRecord(
        TableId::Inventory, [this](const RecordValues& item) { m_target.pasteInventory(item); });
}

InventoryLookup* OpenLinkInventoryDetails(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner)
{
    return LookupWindow::opened(new InventoryLookup(services, target, owner));
}

} // namespace quorvex
