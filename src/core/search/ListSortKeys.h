#pragma once

#include "catalog/TableCatalog.h"
#include "search/ListOrder.h"

#include <QString>
#include <vector>

namespace quorvex {

// One term of an ORDER BY. A term that keeps its direction (the empty dates placed last)
// stays ascending when the list is sorted descending.
struct SortKey
{
    QString expression;
    bool followsDirection = true;
};

// What a master-list column sorts by: the SQL columns its cells show, in cell order, texts as
// shown (NULL as the empty text), dates "dd/mm/yyyy" as dates with the empty ones last,
// numbers by value. Empty for a column that cannot be sorted (the hidden "Record" column).
std::vector<SortKey> listSortKeys(TableId table, int listColumn);
bool isSortableListColumn(TableId table, int listColumn);

// What the master-list query reads: every row of the table, or those a search condition keeps.
enum class ListScope
{
    WholeTable,
    Search
};

// The ORDER BY clause of the master-list query, with its leading space: the table's sort
// column by default, else the column's keys, all in the order's direction, and the record
// number last so that rows with the same key always come in the order they were saved in.
// An order by a column that cannot be sorted gives the default.
QString listOrderBy(const TableInfo& table, const ListOrder& order, ListScope scope);

// The index of the table's sort column that the list is read along.
QString sortIndexName(const TableInfo& table);

} // namespace quorvex
