// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <QStringList>

namespace quorvex {

// The columns a table's search index holds: every column its searches read ("All fields"
// and each search field), each once, in that order.
QStringList searchIndexColumns(const TableInfo& table);

// The FTS5 table of the search index that serves a table ("books_index").
QString searchIndexTable(const TableInfo& table);

// An FTS5 query over `columns` that matches every row in which one of those columns is LIKE
// `likePattern`, and maybe more: each run of three or more characters between the pattern's
// wildcards ("%", "_") must appear in one of the columns, letter case folded. Empty when the
// pattern has no such run, so that the index cannot narrow the search.
QString trigramMatchFor(const QString& likePattern, const QStringList& columns);

} // namespace quorvex
