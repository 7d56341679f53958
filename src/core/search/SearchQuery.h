// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/search/ListOrder.h"
#include "core/search/SearchIndexLayout.h"

#include <QString>
#include <QStringList>

namespace quorvex {

// A SQL text with the values bound to its parameters, in order.
struct SqlQuery
{
    QString sql;
    QStringList values;
    QString error; // set when no query could be built
};

// The nine operators of the search bar, in selector order.
QStringList searchOperators();

// The condition that follows a column name for an operator, with one parameter ?1, and the
// value to bind to it for the search text. An unknown operator gives an empty fragment.
struct SearchCondition
{
    QString fragment;
    QString value;
};
SearchCondition SetSearchQuery(const QString& op, const QString& text);

// Whether the connection has the table's search index attached (SearchIndex.h) for the query
// to narrow its rows with.
enum class SearchIndexUse
{
    Scan,
    Sorted, // only the list orders beside the index are complete
    Indexed
};

// The query of the search index that narrows a search of a field (0 = "All fields") to its
// candidates, its parameters numbered from `firstParameter`; empty when the index cannot
// narrow it (SearchIndexLayout.h).
IndexCandidates searchIndexMatch(
    const TableInfo& table, int field, const SearchCondition& condition, int firstParameter);

// The master-list query of a table: field 0 is "All fields", field k the k-th search field.
// It selects `columns`, or every column when none are named, in the table's own order or by
// a list column (listOrderBy). With the index, a LIKE whose text holds three literal
// characters in a row first takes the records the index finds and then applies the same
// condition, so the rows are exactly those of the scan; and every row in a list column's
// order, the table's own included, is read along the column's index beside it
// (ListOrderIndex.h), in the same order.
SqlQuery buildSearchQuery(const TableInfo& table, int field, const QString& op, const QString& text,
    const QStringList& columns = {}, const ListOrder& order = {},
    SearchIndexUse index = SearchIndexUse::Scan);

// The last `rows` rows of the list of a search, the last row first: the same condition, read
// backwards along the list column's index beside the search index (ListOrderIndex.h, to be
// attached; the table's own order is a list column's), so that the query stops as soon as it
// has them. Reversed, they are the end of buildSearchQuery()'s rows.
SqlQuery buildLastRowsQuery(const TableInfo& table, int field, const QString& op,
    const QString& text, const QStringList& columns, int rows, const ListOrder& order = {});

} // namespace quorvex
