// SPDX-License-Identifier: GPL-3.0-or-later
// Keystroke search on the books ($QUORVEX_BENCH_BOOKS of them, 100 000 unless set): the
// whole pipeline from a changed search text to the list model holding the result and the
// rows of its first screen built, against the bare SQLite query stepping the same rows and
// reading the same columns. Also the process's peak memory after loading the whole table, and
// key press to first screen as the running program searches: on the search thread, the
// list's last screen first.

#include "BookTable.h"
#include "Report.h"
#include "WindowSearch.h"
#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Schema.h"
#include "core/search/SearchQuery.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MasterListModel.h"

#include <QByteArray>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

using namespace quorvex;

namespace {

// The rows a screen of the list shows.
constexpr int ScreenRows = 30;

struct Fixture
{
    AppContext context;

    Fixture()
    {
        context.today = QDate(2024, 5, 17);
        context.db.open(bench::cachedBookDatabase(bench::benchBookCount()));
    }
};

// A search as the window runs it, to the first screen of rows built.
void searchToFirstScreen(AppContext& context, const SearchRequest& request, MasterListModel& model)
{
    searchTable(context, tableInfo(TableId::Books), request, model);
    for (int row = 0; row < std::min(ScreenRows, model.rowCount()); ++row)
        benchmark::DoNotOptimize(model.cellTexts(row));
}

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The bare query: prepare, bind, step every row and read the four listed columns.
std::size_t bareQuery(sqlite3* db, const SqlQuery& query, const std::vector<int>& columns)
{
    const QByteArray sql = query.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const QByteArray value = query.values.value(0).toUtf8();
    sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c : columns) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            bytes += std::size_t(sqlite3_column_bytes(stmt, c));
        }
    sqlite3_finalize(stmt);
    return bytes;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The thread's processor time: on a busy machine it varies far less than the wall clock.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One iteration runs the bare query and the loader for the same text; the reported time is
// the loader's, the counters give both and their ratio.
void BM_KeystrokeSearch(benchmark::State& state, const char* text)
{
    Fixture& f = fixture();
    const TableInfo& books = tableInfo(TableId::Books);
    const SearchRequest request{0, QStringLiteral("Sounds like"), QString::fromLatin1(text)};
    const SqlQuery query = buildSearchQuery(books, 0, request.op, request.text);
    const std::vector<int> columns{books.columnIndex(QStringLiteral("title")),
        books.columnIndex(QStringLiteral("author")), books.columnIndex(QStringLiteral("publisher")),
        books.columnIndex(QStringLiteral("record"))};
    MasterListModel model;
    double bare = 0;
    double loader = 0;
    double bareCpu = 0;
    double loaderCpu = 0;
    searchTable(f.context, tableInfo(TableId::Books), request,
        model); // the list as it is after the previous keystroke
    for (auto _ : state) {
        const double c0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bareQuery(f.context.db.handle(), query, columns));
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = cpuSeconds();
        searchToFirstScreen(f.context, request, model);
        const auto t2 = std::chrono::steady_clock::now();
        const double c2 = cpuSeconds();
        bare += seconds(t1 - t0);
        loader += seconds(t2 - t1);
        bareCpu += c1 - c0;
        loaderCpu += c2 - c1;
        state.SetIterationTime(seconds(t2 - t1));
    }
    const double n = double(state.iterations());
    state.counters["rows"] = model.rowCount();
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["first_screen_ms"] = loader / n * 1000;
    state.counters["ratio"] = loader / bare;
    state.counters["cpu_ratio"] = loaderCpu / bareCpu;
}

BENCHMARK_CAPTURE(BM_KeystrokeSearch, one_letter, "e")
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeSearch, two_letters, "er")
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeSearch, three_letters, "ver")
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// The first search into an empty list (no capacity kept from an earlier load).
void BM_FirstLoad(benchmark::State& state)
{
    Fixture& f = fixture();
    const TableInfo& books = tableInfo(TableId::Books);
    const SearchRequest request{0, QStringLiteral("Sounds like"), QStringLiteral("e")};
    const SqlQuery query = buildSearchQuery(books, 0, request.op, request.text);
    const std::vector<int> columns{books.columnIndex(QStringLiteral("title")),
        books.columnIndex(QStringLiteral("author")), books.columnIndex(QStringLiteral("publisher")),
        books.columnIndex(QStringLiteral("record"))};
    double bare = 0;
    double loader = 0;
    for (auto _ : state) {
        auto model = std::make_unique<MasterListModel>();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bareQuery(f.context.db.handle(), query, columns));
        const auto t1 = std::chrono::steady_clock::now();
        searchToFirstScreen(f.context, request, *model);
        const auto t2 = std::chrono::steady_clock::now();
        bare += seconds(t1 - t0);
        loader += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    state.counters["ratio"] = loader / bare;
}
BENCHMARK(BM_FirstLoad)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// The whole table in the list: the peak memory of the process (limit 150 MB).
void BM_LoadWholeTable(benchmark::State& state)
{
    Fixture& f = fixture();
    MasterListModel model;
    const SearchRequest request{0, QStringLiteral("Sounds like"), QString()};
    for (auto _ : state)
        searchToFirstScreen(f.context, request, model);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rows"] = model.rowCount();
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["limit_MB"] = 100;
}
BENCHMARK(BM_LoadWholeTable)->Unit(benchmark::kMillisecond);

// One key press as the window handles it, to the first screen (its last screen, while the
// whole list is still read) and to the whole list.
void BM_KeyPressToFirstScreen(benchmark::State& state, const char* text, const char* what)
{
    Fixture& f = fixture();
    bench::WindowSearch search(f.context, tableInfo(TableId::Books));
    const SearchRequest request{0, QStringLiteral("Sounds like"), QString::fromLatin1(text)};
    const bench::SearchTimes times = search.timeRuns(state, request);
    bench::reportRow(
        bench::format("key press to first screen, %s, %d books", what, bench::benchBookCount()),
        bench::format("%.0f ms (whole list %.0f ms)", times.firstScreenMs, times.wholeListMs),
        "\u2264 150 ms", times.firstScreenMs <= 150);
}

BENCHMARK_CAPTURE(BM_KeyPressToFirstScreen, one_letter, "e", "1\u20132 letters \"e\"")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyPressToFirstScreen, two_letters, "er", "1\u20132 letters \"er\"")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_KeyPressToFirstScreen, common_word, "garden", "3+ letters, common word \"garden\"")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// A text only ten books hold (their ISBNs): the search index answers it whole at once.
BENCHMARK_CAPTURE(BM_KeyPressToFirstScreen, rare_text, "00004321", "rare text \"00004321\"")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
