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

// OpenAdd<Table> and OpenEdit<Table> of a form that opens as every form does.
template <typename Form> RecordForm* openAdd(FormServices& services)
{
    return openRecordForm<Form>(services, FormAction::Add);
}

template <typename Form> RecordForm* openEdit(FormServices& services)
{
    return openRecordForm<Form>(services, FormAction::Edit);
}

template <typename Form>
RecordFormEntry entry(TableId table, RecordForm* (*edit)(FormServices&) = &openEdit<Form>)
{
    return {table, &Form::declared, &openAdd<Form>, edit};
}

} // namespace

std::span<const RecordFormEntry> recordForms()
{
    static const RecordFormEntry Forms[] = {
        entry<AddressForm>(TableId::Addresses),
        entry<BatteryForm>(TableId::Batteries),
        entry<BookForm>(TableId::Books),
        // A document's file is checked against its fingerprint as its form opens.
        entry<DocumentForm>(TableId::Documents,
            [](FormServices& services) -> RecordForm* { return OpenEditDocument(services); }),
        entry<GadgetForm>(TableId::Gadgets),
        entry<InventoryForm>(TableId::Inventory),
        entry<RecipeForm>(TableId::Recipes),
        entry<ShoppingForm>(TableId::Shopping),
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
    openers.set(TableId::Lending, {{}, &openEdit<LendingForm>});
}

} // namespace quorvex
