// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ToolWindows.h"

#include "gui/dialogs/AboutWindow.h"
#include "gui/dialogs/AddressExportWindow.h"
#include "gui/dialogs/Donation.h"
#include "gui/dialogs/DumpWindow.h"
#include "gui/dialogs/PostcodeImport.h"
#include "gui/dialogs/QuickKeys.h"
#include "gui/dialogs/SetupWindow.h"
#include "gui/dialogs/VCardCommands.h"
#include "gui/documents/BatchImportDocuments.h"
#include "gui/documents/DocumentRun.h"
#include "gui/documents/DuplicatesWindow.h"
#include "gui/forms/LendingForm.h"
#include "gui/lending/DueLoansWindow.h"
#include "gui/lending/LoanCalendarCommand.h"
#include "gui/print/InventoryReportWindow.h"
#include "gui/print/ListPrintCommands.h"
#include "gui/print/RecordPrintCommands.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ShellHooks.h"

namespace quorvex {

void RegisterToolWindows(WindowOpeners& openers)
{
    openers.setup = [](MainWindow& main) { OpenSetupQuorvex(main); };
    openers.dumpTables = [](MainWindow& main) { OpenDumpDatabaseTables(main); };
    openers.quickKeys = [](MainWindow& main) { QuickKeys(main); };
    openers.about = [](MainWindow& main) { AboutQuorvex(main); };
    openers.donation = [](MainWindow& main) { PayPalDonation(main); };
    openers.importVCard = [](MainWindow& main) { ImportVCard(main.services()); };
    openers.lend = [](MainWindow& main) { SelectLendingMode(main); };
    openers.dueLoans = [](MainWindow& main) { ShowDueLoans(main); };
    openers.exportLoanCalendar = [](MainWindow& main) { ExportLoansAsCalendar(main.services()); };
    openers.batchImport = [](MainWindow& main) { BatchImportDocuments(main); };
    openers.runDocument = [](MainWindow& main) { SelectRunMode(main); };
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
