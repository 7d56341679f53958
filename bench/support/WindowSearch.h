// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "gui/shell/BackgroundSearch.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MasterListModel.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace quorvex::bench {

// How long one search took as the window runs it, from the key press (or the click on a
// column title): to the first screen of rows built, and to the whole list.
struct SearchTimes
{
    double firstScreenMs = 0;
    double wholeListMs = 0;
    int rows = 0;
};

// Searches as the window runs them: on the search thread over its own connection (with the
// search index when it is there), the list's last screen first, each result handed back
// through the event loop into a list model whose last screen of rows is then built.
class WindowSearch final
{
public:
    WindowSearch(AppContext& context, const TableInfo& table);

    // Runs one search until its whole list has arrived.
    SearchTimes run(const SearchRequest& request);

    // Runs the search once for the search thread to open its connection, as the program's
    // first search does, then once per iteration, timed to its first screen; the mean times,
    // also set as the benchmark's counters.
    SearchTimes timeRuns(benchmark::State& state, const SearchRequest& request);

private:
    AppContext& m_context;
    const TableInfo& m_table;
    RowContext m_rows;
    MasterListModel m_model;
    BackgroundSearch m_search;
    std::chrono::steady_clock::time_point m_pressed;
    SearchTimes m_times;
    bool m_whole = false;
};

} // namespace quorvex::bench
