// SPDX-License-Identifier: GPL-3.0-or-later
// The master list sorted by a column title against the table's own order: the list query of
// the books (the columns the rows show, "All fields" contains the text) stepped to its first
// row and to its end, without the search index; and a click on a column title as the window
// serves it, with the search index and the list orders kept beside it: to the first screen
// of the sorted list and to the whole list. QUORVEX_BENCH_BOOKS sets the number of books
// (100 000 by default); the kept generated books are only read, their index is built beside
// them once.

#include "BookTable.h"
#include "Report.h"
#include "WindowSearch.h"
#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/rows/RowBuilders.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchQuery.h"

#include <QByteArray>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

using namespace quorvex;

namespace {

// A click on a column title is held to a keystroke's goal.
constexpr double ClickGoalMs = 100;

struct Fixture
{
    int books = bench::benchBookCount();
    AppContext context;

    Fixture()
    {
        context.today = QDate(2024, 5, 17);
        const QString kept = bench::cachedBookDatabase(books);
        {
            Database writer; // builds the index where it is missing or out of step
            if (!writer.open(kept) || !attachSearchIndex(writer))
                std::fprintf(stderr, "the search index could not be built\n");
            detachSearchIndex(writer);
        }
        context.db.open(kept, Database::OpenMode::ReadOnly);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Steps the whole query; the time to its first row is what a list that loads pages waits for.
void BM_ListQuery(benchmark::State& state, const char* text, int listColumn, bool descending)
{
    Fixture& f = fixture();
    const TableInfo& books = tableInfo(TableId::Books);
    const SqlQuery query = buildSearchQuery(books, 0, QStringLiteral("Sounds like"),
        QString::fromLatin1(text), rowColumns(TableId::Books), ListOrder{listColumn, descending});
    const QByteArray sql = query.sql.toUtf8();
    const QByteArray value = query.values.value(0).toUtf8();
    double first = 0;
    double rows = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(f.context.db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        int count = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (count++ == 0)
                first += seconds(std::chrono::steady_clock::now() - t0);
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        rows = count;
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - t0));
    }
    state.counters["rows"] = rows;
    state.counters["first_row_ms"] = first / double(state.iterations()) * 1000;
}

// clang-format off
BENCHMARK_CAPTURE(BM_ListQuery, own_order_all, "", -1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_author_all, "", 1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_title_desc_all, "", 0, true)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, own_order_ver, "ver", -1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_author_ver, "ver", 1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// clang-format on

// A click on a column title (listColumn -1: the table chosen again, its own order) as the
// window runs it: to the first screen of the sorted list, and to the whole list.
void BM_ColumnTitleClick(benchmark::State& state, const char* sortedBy, int listColumn,
    bool descending, const char* text)
{
    Fixture& f = fixture();
    bench::WindowSearch search(f.context, tableInfo(TableId::Books));
    const SearchRequest request{0, QStringLiteral("Sounds like"), QString::fromLatin1(text),
        ListOrder{listColumn, descending}};
    const bench::SearchTimes times = search.timeRuns(state, request);
    bench::reportRow(
        bench::format("column title click to first screen, %s, %d books", sortedBy, f.books),
        bench::format("%.0f ms (whole list %.0f ms); %d rows", times.firstScreenMs,
            times.wholeListMs, times.rows),
        bench::format("fast: \u2264 %.0f ms, as a keystroke", ClickGoalMs),
        times.firstScreenMs <= ClickGoalMs);
}

// clang-format off
BENCHMARK_CAPTURE(BM_ColumnTitleClick, own_order, "own order", -1, false, "")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColumnTitleClick, by_author, "by author", 1, false, "")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColumnTitleClick, by_title_desc, "by title descending", 0, true, "")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColumnTitleClick, by_author_searched, "by author, \"All fields\" contains \"er\"", 1, false, "er")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// clang-format on

} // namespace

BENCHMARK_MAIN();
