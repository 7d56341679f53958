// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/search/ListOrder.h"

#include <QString>
#include <vector>

namespace quorvex {

// One term of an ORDER BY. A term that keeps its direction (the empty dates placed last)
// stays ascending when the list is sorted descending. A text term sorts as people read
// (ListCollation.h): through the collation when rows are sorted, by its sort key where keys
// are kept.
struct SortKey
{
    QString expression;
    bool followsDirection = true;
    bool isText = false;

    QString sortedBy() const;
    QString keptAs() const;
};

// What a master-list column sorts by: the SQL columns its cells show, in cell order, texts as
// shown (NULL as the empty text), dates "dd/mm/yyyy" as dates with the empty ones last,
// numbers by value. Empty for a column that cannot be sorted (the hidden "Record" column).
std::vector<SortKey> listSortKeys(TableId table, int listColumn);
bool isSortableListColumn(TableId table, int listColumn);

// The order as a list column's: the table's own order is that of the list column that shows
// its sort column, ascending.
ListOrder columnOrder(const TableInfo& table, const ListOrder& order);

// The ORDER BY clause of the master-list query, with its leading space: the list column's keys
// (columnOrder) in the order's direction, and the record number last so that rows with the
// same key always come in the order they were saved in.
QString listOrderBy(const TableInfo& table, const ListOrder& order);

} // namespace quorvex
