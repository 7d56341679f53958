#pragma once

#include "catalog/TableCatalog.h"
#include "rows/ListRow.h"
#include "rows/RecordView.h"

namespace quorvex::rowparts {

// The declared index of a column of a table (looked up once per builder).
int column(TableId table, const char* name);

// Appends a record column as the next cell.
inline void addColumn(ListRow& row, const RecordView& record, int column)
{
    record.appendTo(row.text, column);
    row.endCell();
}

// The usual colours: first cell black, second purple-red, the other visible cells blue.
void applyListColours(ListRow& row);

} // namespace quorvex::rowparts
