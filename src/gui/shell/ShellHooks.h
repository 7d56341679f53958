// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <array>
#include <functional>

namespace quorvex {

class MainWindow;
struct FormServices;

// A command of the main window carried out by another window: it gets the main window,
// which hands out the context, the platform, the master list, the status bar, the window
// behaviours and the balloon tips. An empty slot makes the command do nothing.
using ShellCommand = std::function<void(MainWindow&)>;

// The openers of a table's record form. openEdit runs after the main window has set
// FormState::editRow and FormState::editRecord to the highlighted row and its record.
struct FormOpener
{
    std::function<void(FormServices&)> openAdd; // OpenAdd<Table>
    std::function<void(FormServices&)> openEdit; // OpenEdit<Table>
};

// One form opener per table; the forms register themselves here.
class FormOpeners final
{
public:
    void set(TableId table, FormOpener opener)
    {
        m_openers[std::size_t(table)] = std::move(opener);
    }
    const FormOpener& get(TableId table) const { return m_openers[std::size_t(table)]; }

private:
    std::array<FormOpener, TableCount> m_openers;
};

// The main window's commands that open other windows or run other subsystems.
struct WindowOpeners
{
    ShellCommand dumpTables; // OpenDumpDatabaseTables (Alt+D)
    ShellCommand setup; // OpenSetupQuorvex (Alt+S)
    ShellCommand about; // AboutQuorvex (Alt+A)
    ShellCommand quickKeys; // QuickKeys (Alt+Q)
    ShellCommand donation; // PayPalDonation (Alt+P, the donation button)
    ShellCommand batchImport; // BatchImportDocuments (Ctrl+B)
    ShellCommand postcodeImport; // ImportPostCodes (Ctrl+P)
    ShellCommand lend; // SelectLendingMode (Ctrl+L)
    ShellCommand dueLoans; // Tools, "Due and overdue loans..." and the overdue count
    ShellCommand exportLoanCalendar; // Tools, "Export loans as calendar..."
    ShellCommand runDocument; // SelectRunMode (Ctrl+R)
    ShellCommand findDuplicates; // Tools, "Find duplicate documents..."
    ShellCommand exportAddresses; // OpenExportAddress (export with "Addresses" current)
    ShellCommand importVCard; // Files, "Import vCard…"
    ShellCommand exportVCard; // Files, "Export addresses as vCard…"
    ShellCommand printList; // Files, "Print list…"
    ShellCommand saveListAsPdf; // Files, "Save list as PDF…"
    ShellCommand printRecord; // Files, "Print record…" (the highlighted row)
    ShellCommand saveRecordAsPdf; // Files, "Save record as PDF…"
    ShellCommand inventoryReport; // Tools, "Inventory report…"
};

// Everything other windows plug into the main window.
struct ShellHooks
{
    FormOpeners forms;
    WindowOpeners windows;
};

} // namespace quorvex
