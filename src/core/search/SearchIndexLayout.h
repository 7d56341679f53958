// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

// The FTS5 tables that hold a table's search index in the side file. The index only narrows
// a search (every candidate is checked again by the search's own condition), so it keeps no
// positions: the short columns share one table that knows which column a token came from,
// so that a search of one field keeps to it, and each column of notes, nearly all of the
// text, has a table of its own that keeps only which rows hold a token.
struct SearchIndexPart
{
    QString name; // "books_index", "books_index_comment"
    QStringList columns;
    bool keepsColumns = false; // detail=column: a filter on its columns narrows a field
};

std::vector<SearchIndexPart> searchIndexParts(const TableInfo& table);

// The names of the parts, for the checks that a database does not use them itself.
QStringList searchIndexTables(const TableInfo& table);

// The statement that makes a part, empty, in the attached side file.
QString createIndexPartStatement(const SearchIndexPart& part);

// The statements that set how a part is written: see SearchIndexLayout.cpp.
QStringList indexPartSettings(const SearchIndexPart& part);

// What the side file's state records of the parts' layout: a table whose layout changed
// is indexed anew.
QString searchIndexLayout(const TableInfo& table);

// A query of record numbers (one SELECT per part, joined by UNION ALL, maybe with repeats)
// holding every row in which one of `columns` is LIKE `likePattern`, and maybe more, with
// its parameters numbered from `firstParameter` and their values. Empty when the pattern has
// no run of three characters between its wildcards, so that the index cannot narrow it.
struct IndexCandidates
{
    QString sql;
    QStringList values;
};
IndexCandidates searchIndexCandidates(const TableInfo& table, const QStringList& columns,
    const QString& likePattern, int firstParameter);

} // namespace quorvex
