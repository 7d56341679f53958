// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintedList.h"

#include "core/rows/ListStatus.h"

namespace quorvex {

// Turns a shown list into a printable table: the frame gives titles and columns, the rows are
// fetched on demand, and the closing lines reuse the status texts. Cells beyond the titled columns
// are cut, so 5 cells under 4 titles lose the last.
PrintedTable printedList(
    const TableInfo& table, const SearchRequest& request, ShownRows rows, const QDate& printedOn)
{
    PrintedTable out
        = listTableFrame(table, request.field, request.op, request.text, request.order, printedOn);
    out.rowCount = rows.count;
    const int shown = int(out.columnTitles.size());
    // The reader and the column count are stored in the lambda itself, because it is called after
    // this function's locals are gone.
    out.rowCells
        = [cells = std::move(rows.cells), shown](int row) { return cells(row).mid(0, shown); };
    const StatusMessage count = countMessage(out.rowCount);
    out.closing << statusFieldText(count.kind, count.text);
    if (table.keepsRunningTotal) {
        const StatusMessage total = totalMessage(rows.runningTotal);
        out.closing << statusFieldText(total.kind, total.text);
    }
    return out;
}

} // namespace quorvex
