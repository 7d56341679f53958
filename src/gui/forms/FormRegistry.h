// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <span>

class QWidget;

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

// Opens the form of a lent item read-only on its record as a secondary window of `owner`,
// titled `title`: the book, gadget and inventory forms. Any other table opens nothing
// (nullptr).
RecordForm* openItemView(FormServices& services, TableId table, const QString& recordNumber,
    const QString& title, QWidget* owner);

// Plugs the record forms into the main window's add and edit commands.
void registerRecordForms(FormOpeners& openers);

} // namespace quorvex
