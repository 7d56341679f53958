// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/ListPrintCommands.h"

#include "core/app/AppContext.h"
#include "gui/print/PrintDialogs.h"
#include "gui/print/PrintedList.h"
#include "gui/print/TablePainter.h"
#include "gui/windows/FormServices.h"

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The list's printout; nothing while no table is listed.
std::optional<std::pair<QString, Printout>> listPrintout(FormServices& services)
{
    const ListAccess& list = services.list;
    const TableInfo* table = list.listedTable();
    if (!table || !services.context.currentTable)
        return std::nullopt;
    // The rows are read from the list while the printout is painted: it is made when asked.
    Printout printout = [&list, table](QPainter& painter, QPagedPaintDevice& device,
                            const PrintProgress& progress) {
        const PrintedTable printed = printedList(*table, list.searchRequest(),
            {list.rowCount(), [&list](int row) { return list.cellTexts(row); },
                list.runningTotal()},
            QDate::currentDate());
        return paintTable(painter, device, printed, progress);
    };
    return std::pair{table->title, std::move(printout)};
}

} // namespace

void PrintList(FormServices& services)
{
    if (auto printout = listPrintout(services))
        showPrintPreview(services.mainWindow, printout->first, printout->second);
}

void SaveListAsPdf(FormServices& services)
{
    if (auto printout = listPrintout(services))
        savePrintoutAsPdf(services, services.mainWindow, printout->first,
            printout->first + u".pdf"_s, printout->second);
}

} // namespace quorvex
