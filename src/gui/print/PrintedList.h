// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintedTable.h"
#include "core/search/SearchRequest.h"

#include <QDate>
#include <functional>

namespace quorvex {

// The rows of a list as it shows them: how many, each row's cells in list order ("Record"
// last), read as they are printed, and a priced table's running total.
struct ShownRows
{
    int count = 0;
    std::function<QStringList(int row)> cells;
    double runningTotal = 0;
};

// A list to put on paper: its rows in their order, its columns and headings, the search and
// order in the title, and the count and, for priced tables, the total as the status bar
// shows them.
PrintedTable printedList(
    const TableInfo& table, const SearchRequest& request, ShownRows rows, const QDate& printedOn);

} // namespace quorvex
