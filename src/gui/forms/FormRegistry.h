#pragma once

#include "catalog/TableCatalog.h"

#include <span>

namespace quorvex {

class FormOpeners;
class RecordForm;
struct FormDeclaration;
struct FormServices;

// One record form: its table, its declaration and its OpenAdd<Table> / OpenEdit<Table>.
struct RecordFormEntry
{
    TableId table;
    const FormDeclaration& (*declared)();
    RecordForm* (*openAdd)(FormServices& services);
    RecordForm* (*openEdit)(FormServices& services);
};

// Every record form there is.
std::span<const RecordFormEntry> recordForms();

// Plugs the record forms into the main window's add and edit commands.
void registerRecordForms(FormOpeners& openers);

} // namespace quorvex
