// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/FormRegistry.h"

#include "gui/forms/AddressForm.h"
#include "gui/forms/BatteryForm.h"
#include "gui/forms/BookForm.h"
#include "gui/forms/DocumentForm.h"
#include "gui/forms/GadgetForm.h"
#include "gui/forms/InventoryForm.h"
#include "gui/forms/LendingForm.h"
#include "gui/forms/RecipeForm.h"
#include "gui/forms/ShoppingForm.h"
#include "gui/shell/ShellHooks.h"

namespace quorvex {

namespace {

template <typename Form, Form* (*OpenAdd)(FormServices&), Form* (*OpenEdit)(FormServices&)>
RecordFormEntry entry(TableId table)
{
    return {table, &Form::declared,
        [](FormServices& services) -> RecordForm* { return OpenAdd(services); },
        [](FormServices& services) -> RecordForm* { return OpenEdit(services); }};
}

} // namespace

std::span<const RecordFormEntry> recordForms()
{
    static const RecordFormEntry Forms[] = {
        entry<AddressForm, OpenAddAddress, OpenEditAddress>(TableId::Addresses),
        entry<BatteryForm, OpenAddBattery, OpenEditBattery>(TableId::Batteries),
        entry<BookForm, OpenAddBook, OpenEditBook>(TableId::Books),
        entry<DocumentForm, OpenAddDocument, OpenEditDocument>(TableId::Documents),
        entry<GadgetForm, OpenAddGadget, OpenEditGadget>(TableId::Gadgets),
        entry<InventoryForm, OpenAddInventory, OpenEditInventory>(TableId::Inventory),
        entry<RecipeForm, OpenAddRecipe, OpenEditRecipe>(TableId::Recipes),
        entry<ShoppingForm, OpenAddShopping, OpenEditShopping>(TableId::Shopping),
    };
    return Forms;
}

RecordForm* openItemView(FormServices& services, TableId table, const QString& recordNumber,
    const QString& title, QWidget* owner)
{
    switch (table) {
    case TableId::Books:
        return openRecordView<BookForm>(services, recordNumber, title, owner);
    case TableId::Gadgets:
        return openRecordView<GadgetForm>(services, recordNumber, title, owner);
    case TableId::Inventory:
        return openRecordView<InventoryForm>(services, recordNumber, title, owner);
    default:
        return nullptr;
    }
}

void registerRecordForms(FormOpeners& openers)
{
    for (const RecordFormEntry& form : recordForms())
        openers.set(form.table, {form.openAdd, form.openEdit});
    // A loan is only started from an item's row (SelectLendingMode), so the lending list
    // opens its form for editing alone. Its save needs a lent item, which the shared form
    // checks' empty records do not have; its own tests cover those paths.
    openers.set(TableId::Lending, {{}, [](FormServices& services) { OpenEditLending(services); }});
}

} // namespace quorvex
