// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/rows/ListRow.h"
#include "core/rows/RecordView.h"

namespace quorvex::rowparts {

// The declared index of a column of a table. Builders look up every column they read
// through it once, on their first run; the names are kept per table (columnsLookedUp).
int column(TableId table, const char* name);
QStringList columnsLookedUp(TableId table);

// Appends a record column as the next cell.
inline void addColumn(ListRow& row, const RecordView& record, int column)
{
    record.appendTo(row.text, column);
    row.endCell();
}

// The usual colours: first cell black, second purple-red, the other visible cells blue.
void applyListColours(ListRow& row);

} // namespace quorvex::rowparts
