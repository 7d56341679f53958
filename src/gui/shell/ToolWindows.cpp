// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ToolWindows.h"

#include "gui/dialogs/AboutWindow.h"
#include "gui/dialogs/AddressExportWindow.h"
#include "gui/dialogs/Donation.h"
#include "gui/dialogs/DumpWindow.h"
#include "gui/dialogs/QuickKeys.h"
#include "gui/dialogs/SetupWindow.h"
#include "gui/dialogs/VCardCommands.h"
#include "gui/documents/BatchImportDocuments.h"
#include "gui/documents/DuplicatesWindow.h"
#include "gui/forms/DocumentRun.h"
#include "gui/forms/LendingForm.h"
#include "gui/forms/RecordPrintCommands.h"
#include "gui/lending/DueLoansWindow.h"
#include "gui/lending/LoanCalendarCommand.h"
#include "gui/lookups/PostcodeImport.h"
#include "gui/print/InventoryReportWindow.h"
#include "gui/print/ListPrintCommands.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ShellHooks.h"

namespace quorvex {

// Fills every slot of the window openers with a function that opens the matching window or runs
// the matching command. Nothing is opened here: the main window calls a slot later and passes
// itself in. RunStartup moves its hooks into the main window, so the slots must be filled before
// the hooks are handed over; filling the caller's own struct afterwards would not reach the
// window.
void RegisterToolWindows(WindowOpeners& openers)
{
    // Every other window gets the services; the setup also switches the main window's tool
    // bar and tips.
    const auto with = [](auto open) { return [open](MainWindow& main) { open(main.services()); }; };
    openers.setup = [](MainWindow& main) { OpenSetupQuorvex(main.services(), main); };
    // The helper copies the function pointer into the lambda it returns, so the slot stays valid
    // after this method ends. The services are asked for at each call, not at registration.
    openers.dumpTables = with(OpenDumpDatabaseTables);
    openers.quickKeys = with(QuickKeys);
    openers.about = with(AboutQuorvex);
    openers.donation = [](MainWindow& main) { PayPalDonation(main.services()); };
    openers.importVCard = with(ImportVCard);
    openers.lend = with(SelectLendingMode);
    openers.dueLoans = with(ShowDueLoans);
    openers.exportLoanCalendar = with(ExportLoansAsCalendar);
    openers.batchImport = with(BatchImportDocuments);
    openers.runDocument = with(SelectRunMode);
    openers.findDuplicates = with(FindDuplicateDocuments);
    openers.exportVCard = with(ExportAddressesAsVCard);
    openers.exportAddresses = with(OpenExportAddress);
    openers.printList = with(PrintList);
    openers.saveListAsPdf = with(SaveListAsPdf);
    openers.inventoryReport = with(OpenInventoryReport);
    openers.printRecord = with(PrintHighlightedRecord);
    openers.saveRecordAsPdf = with(SaveHighlightedRecordAsPdf);
    openers.postcodeImport = with(ImportPostCodes);
}

} // namespace quorvex
