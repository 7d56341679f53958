#include "forms/FormRegistry.h"

#include "forms/AddressForm.h"
#include "forms/BatteryForm.h"
#include "forms/BookForm.h"
#include "forms/DocumentForm.h"
#include "shell/ShellHooks.h"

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
    };
    return Forms;
}

void registerRecordForms(FormOpeners& openers)
{
    for (const RecordFormEntry& form : recordForms())
        openers.set(form.table, {form.openAdd, form.openEdit});
}

} // namespace quorvex
