// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndexQuery.h"

namespace quorvex {

// Supplies the columns and base name from which searchIndexParts forms the FTS5 tables; column
// order enters searchIndexLayout's text, so reordering changes the layout.
QStringList searchIndexColumns(const TableInfo& table)
{
    QStringList columns = table.allFieldsColumns;
    // A column listed twice would be created twice, which SQLite refuses.
    for (const SearchField& field : table.searchFields)
        if (!columns.contains(field.column))
            columns << field.column;
    return columns;
}

QString searchIndexTable(const TableInfo& table)
{
    return table.sqlName + QStringLiteral("_index");
}

} // namespace quorvex
