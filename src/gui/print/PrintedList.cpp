// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintedList.h"

#include "core/rows/ListStatus.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MasterListModel.h"

namespace quorvex {

PrintedTable printedList(const MasterListModel& model, const TableInfo& table,
    const SearchRequest& request, const QDate& printedOn)
{
    PrintedTable out
        = listTableFrame(table, request.field, request.op, request.text, request.order, printedOn);
    out.rowCount = model.rowCount();
    const int shown = int(out.columnTitles.size());
    out.rowCells = [&model, shown](int row) { return model.cellTexts(row).mid(0, shown); };
    const StatusMessage count = countMessage(out.rowCount);
    out.closing << statusFieldText(count.kind, count.text);
    if (table.keepsRunningTotal) {
        const StatusMessage total = totalMessage(model.runningTotal());
        out.closing << statusFieldText(total.kind, total.text);
    }
    return out;
}

} // namespace quorvex
