// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSearch.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace quorvex::bench {

namespace {

// The rows a screen of the list shows.
constexpr int ScreenRows = 30;

// The searches hand their results back through the event loop.
void needEventLoop()
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    // Being static, all of them are made once, however many searches are built.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

// m_context is the first member, so the comma expression has the application ready before the
// others are built. The function given to m_search takes each result: it fills the model, builds
// the last rows and notes the time since m_pressed.
WindowSearch::WindowSearch(AppContext& context, const TableInfo& table)
    : m_context((needEventLoop(), context))
    , m_table(table)
    , m_rows(rowContext(context))
    , m_search([this](const TableInfo& found, ListRecords records) {
        // Read now, as records is moved away in the next step.
        const bool lastRowsOnly = records.lastRowsOnly;
        showListRecords(m_model, m_context.db, found, std::move(records), m_rows);
        // With 100 rows this builds rows 70 to 99; a list of fewer than 30 is built whole.
        for (int row = std::max(0, m_model.rowCount() - ScreenRows); row < m_model.rowCount();
             ++row)
            benchmark::DoNotOptimize(m_model.cellTexts(row));
        const double at = millisecondsSince(m_pressed);
        // Zero means no result has come yet. When the first result is already the whole list, both
        // times are the same.
        if (m_times.firstScreenMs == 0)
            m_times.firstScreenMs = at;
        if (!lastRowsOnly) {
            m_times.wholeListMs = at;
            m_times.rows = m_model.rowCount();
            m_whole = true;
        }
    })
{ }

SearchTimes WindowSearch::run(const SearchRequest& request)
{
    m_times = {};
    m_whole = false;
    // The clock starts before the query is put together, so that work counts too.
    m_pressed = std::chrono::steady_clock::now();
    m_search.start(m_context.db.path(), m_table, listQueryFor(m_context, m_table, request),
        lastScreenFor(m_table, request), m_rows);
    // Sleeps until an event comes; the result function runs inside processEvents and sets m_whole,
    // and a result with the last rows only keeps the loop waiting.
    while (!m_whole)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return m_times;
}

SearchTimes WindowSearch::timeRuns(benchmark::State& state, const SearchRequest& request)
{
    run(request);
    SearchTimes mean;
    for (auto _ : state) {
        const SearchTimes times = run(request);
        mean.firstScreenMs += times.firstScreenMs;
        mean.wholeListMs += times.wholeListMs;
        mean.rows = times.rows;
        // Takes seconds, and counts only for a benchmark registered with UseManualTime.
        state.SetIterationTime(times.firstScreenMs / 1000);
    }
    // At least 1, so that no iterations cannot divide by zero.
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    mean.firstScreenMs /= n;
    mean.wholeListMs /= n;
    state.counters["rows"] = mean.rows;
    state.counters["first_screen_ms"] = mean.firstScreenMs;
    state.counters["whole_list_ms"] = mean.wholeListMs;
    return mean;
}

} // namespace quorvex::bench
