// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/ListPrintCommands.h"

#include "gui/print/PrintDialogs.h"
#include "gui/print/PrintedList.h"
#include "gui/print/TablePainter.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MasterListModel.h"

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The list's printout; nothing while no table is listed.
std::optional<std::pair<QString, Printout>> listPrintout(MainWindow& main)
{
    const TableInfo* table = main.list().model().table();
    if (!table || !main.context().currentTable)
        return std::nullopt;
    // The rows are read from the model while the printout is painted: it is made when asked.
    Printout printout = [&main, table](QPainter& painter, QPagedPaintDevice& device,
                            const PrintProgress& progress) {
        const PrintedTable printed = printedList(
            main.list().model(), *table, main.list().searchRequest(), QDate::currentDate());
        return paintTable(painter, device, printed, progress);
    };
    return std::pair{table->title, std::move(printout)};
}

} // namespace

void PrintList(MainWindow& main)
{
    if (auto printout = listPrintout(main))
        showPrintPreview(&main, printout->first, printout->second);
}

void SaveListAsPdf(MainWindow& main)
{
    if (auto printout = listPrintout(main))
        savePrintoutAsPdf(
            main.services(), &main, printout->first, printout->first + u".pdf"_s, printout->second);
}

} // namespace quorvex
