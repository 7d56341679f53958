// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ToolWindows.h"

#include "dialogs/AboutWindow.h"
#include "dialogs/AddressExportWindow.h"
#include "dialogs/Donation.h"
#include "dialogs/DumpWindow.h"
#include "dialogs/PostcodeImport.h"
#include "dialogs/QuickKeys.h"
#include "dialogs/SetupWindow.h"
#include "dialogs/VCardCommands.h"
#include "documents/BatchImportDocuments.h"
#include "documents/DocumentRun.h"
#include "documents/DuplicatesWindow.h"
#include "forms/LendingForm.h"
#include "lending/DueLoansWindow.h"
#include "lending/LoanCalendarCommand.h"
#include "print/InventoryReportWindow.h"
#include "print/ListPrintCommands.h"
#include "print/RecordPrintCommands.h"
#include "shell/MainWindow.h"
#include "shell/ShellHooks.h"

namespace quorvex {

// Fills one slot of the openers for each command and runs none of them: a lambda does its work
// only when its slot is called. The lambdas capture nothing and get the main window as an argument
// at the call, so the table holds no reference that could outlive a window.
void RegisterToolWindows(WindowOpeners& openers)
{
    openers.setup = [](MainWindow& main) { OpenSetupQuorvex(main); };
    openers.dumpTables = [](MainWindow& main) { OpenDumpDatabaseTables(main); };
    openers.quickKeys = [](MainWindow& main) { QuickKeys(main); };
    openers.about = [](MainWindow& main) { AboutQuorvex(main); };
    openers.donation = [](MainWindow& main) { PayPalDonation(main); };
    // This command needs no more than the services bundle, so it gets that instead of the window;
    // the loan calendar, the address export as vCard and the postcode import do the same.
    openers.importVCard = [](MainWindow& main) { ImportVCard(main.services()); };
    openers.lend = [](MainWindow& main) { SelectLendingMode(main); };
    openers.dueLoans = [](MainWindow& main) { ShowDueLoans(main); };
    openers.exportLoanCalendar = [](MainWindow& main) { ExportLoansAsCalendar(main.services()); };
    openers.batchImport = [](MainWindow& main) { BatchImportDocuments(main); };
    openers.runDocument = [](MainWindow& main) { SelectRunMode(main); };
    // The returned window pointer is dropped here. Nobody has to own it, since a ToolWindow
    // deletes itself once closed.
    openers.findDuplicates = [](MainWindow& main) { FindDuplicateDocuments(main); };
    openers.exportVCard = [](MainWindow& main) { ExportAddressesAsVCard(main.services()); };
    openers.exportAddresses = [](MainWindow& main) { OpenExportAddress(main); };
    openers.printList = [](MainWindow& main) { PrintList(main); };
    openers.saveListAsPdf = [](MainWindow& main) { SaveListAsPdf(main); };
    openers.inventoryReport = [](MainWindow& main) { OpenInventoryReport(main); };
    openers.printRecord = [](MainWindow& main) { PrintHighlightedRecord(main); };
    openers.saveRecordAsPdf = [](MainWindow& main) { SaveHighlightedRecordAsPdf(main); };
    openers.postcodeImport = [](MainWindow& main) { ImportPostCodes(main.services()); };
}

} // namespace quorvex
