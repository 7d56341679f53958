// SPDX-License-Identifier: GPL-3.0-or-later
// The trigram search index on the generated books (100 000 by default; QUORVEX_BENCH_BOOKS sets
// another count): a keystroke search of three or more letters under "All fields" through the
// index against the bare scan query, the time to build the index and its size per row, and
// the save of one record with the index kept in step against the same save without it.

#include "BookTable.h"
#include "Report.h"
#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchQuery.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MasterListModel.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <sqlite3.h>

using namespace quorvex;

namespace {

// The largest table the benchmark copies to change it; a larger one is only read, and its
// saves are not measured (the kept table must stay as it was made).
constexpr int LargestCopied = 100000;
// The rows a screen of the list shows.
constexpr int ScreenRows = 30;

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct Fixture
{
    QTemporaryDir dir;
    int books = bench::benchBookCount();
    bool writable = books <= LargestCopied;
    AppContext context; // the window's connection, with the index
    Database plain; // a second connection to the same books, without the index
    double buildSeconds = 0;
    qint64 indexBytes = 0;

    Fixture()
    {
        // SQLite opens a link's target, and the index is made beside the file it opens: in the
        // temporary folder beside a copy, beside the kept books themselves (never in them)
        // for a link, where the start-up benchmark then finds it in step.
        const QString kept = bench::cachedBookDatabase(books);
        const QString file = dir.filePath(QStringLiteral("bench.yvn"));
        if (!(writable ? QFile::copy(kept, file) : QFile::link(kept, file)))
            std::fprintf(
                stderr, "%s could not be placed in %s\n", qPrintable(kept), qPrintable(dir.path()));
        context.today = QDate(2024, 5, 17);
        context.db.open(file);
        // Saves through another connection are changes the index did not see, after which it
        // is set aside: the saves without it go to a copy of their own.
        const QString plainFile = dir.filePath(QStringLiteral("plain.yvn"));
        plain.open(writable && QFile::copy(kept, plainFile) ? plainFile : file);
        const auto t0 = std::chrono::steady_clock::now();
        if (!attachSearchIndex(context.db, {}, SearchIndex::Build::FromScratch))
            std::fprintf(stderr, "the search index could not be built\n");
        buildSeconds = seconds(std::chrono::steady_clock::now() - t0);
        indexBytes = QFileInfo(SearchIndex::fileFor(QFileInfo(file).canonicalFilePath())).size();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The bare scan: prepare, bind, step every row and read the listed columns.
void bareScan(sqlite3* db, const SqlQuery& query)
{
    const QByteArray sql = query.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const QByteArray value = query.values.value(0).toUtf8();
    sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
    sqlite3_finalize(stmt);
}

void BM_IndexBuild(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        state.SetIterationTime(f.buildSeconds);
    state.counters["books"] = f.books;
    state.counters["build_s"] = f.buildSeconds;
    state.counters["index_MB"] = double(f.indexBytes) / 1e6;
    state.counters["bytes_per_row"] = double(f.indexBytes) / f.books;
    bench::reportRow(bench::format("search index size, %d books", f.books),
        bench::format("%.0f bytes a row (%.0f MB), built in %.0f s", double(f.indexBytes) / f.books,
            double(f.indexBytes) / 1e6, f.buildSeconds),
        "report it");
}
BENCHMARK(BM_IndexBuild)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Key press to the list model holding the rows and their first screen built, through the
// index, against the bare scan of the same search (the query the list would run without it).
void BM_IndexedSearch(benchmark::State& state, const char* text)
{
    Fixture& f = fixture();
    const TableInfo& books = tableInfo(TableId::Books);
    const SearchRequest request{0, QStringLiteral("Sounds like"), QString::fromUtf8(text)};
    const SqlQuery scan
        = buildSearchQuery(books, 0, request.op, request.text, rowColumns(books.id));
    MasterListModel model;
    double bare = 0;
    double indexed = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bareScan(f.plain.handle(), scan);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SearchBooks(f.context, request, model));
        for (int row = 0; row < std::min(ScreenRows, model.rowCount()); ++row)
            benchmark::DoNotOptimize(model.cellTexts(row));
        const auto t2 = std::chrono::steady_clock::now();
        bare += seconds(t1 - t0);
        indexed += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    const double n = double(state.iterations());
    state.counters["rows"] = model.rowCount();
    state.counters["bare_scan_ms"] = bare / n * 1000;
    state.counters["indexed_ms"] = indexed / n * 1000;
    state.counters["ratio"] = indexed / bare;
    state.counters["limit"] = 0.05;
    const double ms = indexed / n * 1000;
    bench::reportRow(
        bench::format("key press to list, \"All fields\" contains \"%s\", %d books", text, f.books),
        bench::format("%.0f ms, %.3f\u00d7 the bare scan (%.0f ms); %d rows", ms, indexed / bare,
            bare / n * 1000, model.rowCount()),
        "\u2264 100 ms or \u2264 0.05\u00d7 the bare scan", ms <= 100 || indexed / bare <= 0.05);
}
BENCHMARK_CAPTURE(BM_IndexedSearch, three_letters, "ver")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// The generated notes draw on a few dozen words, so those match nearly every book; an ISBN
// prefix picks out a hundred.
BENCHMARK_CAPTURE(BM_IndexedSearch, common_word, "garden")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexedSearch, rare_text, "97800000123")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Saving one edited book (title and note) as its own transaction, as a form does, with the
// index kept in step and on a copy of the books without it.
void BM_SaveOneRecord(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.writable) {
        const std::string why = bench::format(
            "not measured above %d books: the kept books are only read", LargestCopied);
        bench::reportRow(bench::format("save of one record, index kept in step, %d books", f.books),
            why, "\u2264 2\u00d7 the save without the index");
        state.SkipWithError(why.c_str());
        return;
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> indexedBook(1, f.books / 2);
    std::uniform_int_distribution<int> plainBook(f.books / 2 + 1, f.books);
    const QString update
        = QStringLiteral("UPDATE books SET title = ?, comment = ? WHERE record = ?");
    double withIndex = 0;
    double without = 0;
    int i = 0;
    for (auto _ : state) {
        const QString title = QStringLiteral("Edited title %1").arg(++i);
        const QString note = bench::bookNote(i);
        const QStringList plainValues{title, note, QString::number(plainBook(random))};
        const QStringList indexedValues{title, note, QString::number(indexedBook(random))};
        const auto t0 = std::chrono::steady_clock::now();
        f.plain.exec(update, plainValues);
        const auto t1 = std::chrono::steady_clock::now();
        f.context.db.exec(update, indexedValues);
        const auto t2 = std::chrono::steady_clock::now();
        without += seconds(t1 - t0);
        withIndex += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    const double n = double(state.iterations());
    state.counters["plain_ms"] = without / n * 1000;
    state.counters["indexed_ms"] = withIndex / n * 1000;
    state.counters["ratio"] = withIndex / without;
    state.counters["limit"] = 2;
    bench::reportRow(bench::format("save of one record, index kept in step, %d books", f.books),
        bench::format("%.2f\u00d7 (%.1f ms, without the index %.1f ms)", withIndex / without,
            withIndex / n * 1000, without / n * 1000),
        "\u2264 2\u00d7 the save without the index", withIndex / without <= 2);
}
BENCHMARK(BM_SaveOneRecord)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
