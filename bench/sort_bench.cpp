// The master list sorted by a column title against the table's own order: the list query of
// the books (the columns the rows show, "All fields" contains the text) stepped to its first
// row and to its end; and a click on a column title as the window serves it, to the sorted
// list with its first screen built. QUORVEX_BENCH_BOOKS sets the number of books (100 000 by
// default); the kept generated books are only read.

#include "BookTable.h"
#include "Report.h"
#include "app/AppContext.h"
#include "catalog/TableCatalog.h"
#include "db/Database.h"
#include "rows/RowBuilders.h"
#include "search/SearchQuery.h"
#include "shell/ListLoader.h"
#include "shell/MasterListModel.h"

#include <QByteArray>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace quorvex;

namespace {

// The rows a screen of the list shows.
constexpr int ScreenRows = 30;
// A click on a column title is held to a keystroke's goal.
constexpr double ClickGoalMs = 100;

struct Fixture
{
    int books = bench::benchBookCount();
    AppContext context;

    Fixture()
    {
        context.today = QDate(2024, 5, 17);
        context.db.open(bench::cachedBookDatabase(books), Database::OpenMode::ReadOnly);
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

// A click on a column title (listColumn -1: the table chosen again, its own order) to the
// list holding the sorted rows and their first screen built, as the window runs it.
void BM_ColumnTitleClick(
    benchmark::State& state, const char* sortedBy, int listColumn, bool descending)
{
    Fixture& f = fixture();
    const SearchRequest request{
        0, QStringLiteral("Sounds like"), QString(), ListOrder{listColumn, descending}};
    MasterListModel model;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SearchBooks(f.context, request, model));
        for (int row = 0; row < std::min(ScreenRows, model.rowCount()); ++row)
            benchmark::DoNotOptimize(model.cellTexts(row));
        const double elapsed = seconds(std::chrono::steady_clock::now() - t0);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    const double ms = total / double(state.iterations()) * 1000;
    state.counters["rows"] = model.rowCount();
    state.counters["list_ms"] = ms;
    bench::reportRow(
        bench::format("column title click to sorted list, %s, %d books", sortedBy, f.books),
        bench::format("%.0f ms; %d rows", ms, model.rowCount()),
        bench::format("fast: \u2264 %.0f ms, as a keystroke", ClickGoalMs), ms <= ClickGoalMs);
}

// clang-format off
BENCHMARK_CAPTURE(BM_ColumnTitleClick, own_order, "own order", -1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColumnTitleClick, by_author, "by author", 1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColumnTitleClick, by_title_desc, "by title descending", 0, true)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// clang-format on

} // namespace

BENCHMARK_MAIN();
