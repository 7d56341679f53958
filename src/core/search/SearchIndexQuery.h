// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <QStringList>

namespace quorvex {

// The columns a table's search index holds: every column its searches read ("All fields"
// and each search field), each once, in that order.
QStringList searchIndexColumns(const TableInfo& table);

// The first FTS5 table of a table's search index ("books_index"); the names of the others
// begin with it (SearchIndexLayout.h).
QString searchIndexTable(const TableInfo& table);

} // namespace quorvex
