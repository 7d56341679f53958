// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/search/ListRecords.h"

#include <chrono>
#include <functional>
#include <optional>

namespace quorvex {

class Database;

// A long list is shown first by its last screen of rows, the part a load highlights and
// scrolls to, while the whole list is still being read.
struct LastScreenLimits
{
    int rows = 64; // enough for a tall window
    // A rare text makes the walk visit most of the table: the whole query answers instead.
    std::chrono::milliseconds budget{100};
    // The whole query is quick anyway below this highest record number, and when the
    // search index narrows the search to fewer candidates than this.
    qint64 smallestTable = 5000;
    int fewestCandidates = 10000;
};

// Whether a search can be shown first by its last screen: the list is in an order the index
// beside the search index holds (a list column's, or the table's own) and no row depends on
// the rows before it (a running total does).
bool hasLastScreen(const TableInfo& table, const ListOrder& order);

// The last screen of a search in list order, marked lastRowsOnly unless it is shorter than a
// screen and so the whole list. Nothing when the whole query is quick anyway (see
// LastScreenLimits), the search index is not complete on this connection, the budget
// runs out, `stop` asks to stop or the query fails (a file without the sort index): the
// whole query then answers alone.
std::optional<ListRecords> collectLastScreen(Database& db, const TableInfo& table, int field,
    const QString& op, const QString& text, const ListOrder& order = {},
    const StopRequest& stop = {}, const LastScreenLimits& limits = {});

// A search's collectLastScreen() for the connection it runs on; empty where hasLastScreen()
// says no.
using LastScreenFor
    = std::function<std::optional<ListRecords>(Database& db, const StopRequest& stop)>;

} // namespace quorvex
