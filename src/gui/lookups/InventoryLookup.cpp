#include "lookups/InventoryLookup.h"

#include "forms/LookupQueries.h"
#include "windows/FormServices.h"

#include <QLineEdit>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr RecordListColumn Columns[] = {{"Item name", 260}, {"Bought from", 200}};

} // namespace

InventoryLookup::InventoryLookup(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner)
    : LookupWindow(services, owner)
    , m_target(target)
{
    declare({.title = u"  Search the inventory list for a gadget"_s,
        .helpTopic = u"inventory-lookup.html"_s,
        .columns = Columns,
        .recordTitle = "Record",
        .listSize = {500, 300},
        .rowIcon = u":/icons/rows/inventory.svg"_s,
        .bar = LookupBar::Captioned,
        .searchFields = {u"All fields"_s, u"Item name"_s, u"Bought from"_s},
        .button = {.icon = u"go-jump"_s, .text = u"Send"_s},
        .target = TableId::Gadgets,
        .onlyWhileTargetCurrent = true,
        .search = [this] { SearchInventoryLookup(); },
        .send = [this] { return SelectInventoryPasteMode(); },
        .tips = {.list = u"Double left click on a displayed inventory item to automatically fill "
                         "in the fields in the form that called it."_s,
            .button = u"Send the selected inventory item to the form that called it."_s,
            .search = u"Type in here what you are looking for and matches will be displayed "
                      "immediately"_s,
            .field = u"Select the search field that you want to look through in the postcode "
                     "list"_s}});
}

void InventoryLookup::SearchInventoryLookup()
{
    refill(inventoryLookupQuery(searchField()->text(), InventorySearchField(chosenField())));
}

bool InventoryLookup::SelectInventoryPasteMode()
{
    const std::optional<RecordValues> item = chosenRecord(TableId::Inventory);
    if (item)
        m_target.pasteInventory(*item);
    return item.has_value();
}

InventoryLookup* OpenLinkInventoryDetails(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner)
{
    auto* lookup = new InventoryLookup(services, target, owner);
    services.status.SetStat(lookup->windowTitle(), StatusKind::Info);
    return lookup->open() ? lookup : nullptr;
}

} // namespace quorvex
