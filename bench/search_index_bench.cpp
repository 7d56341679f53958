// SPDX-License-Identifier: GPL-3.0-or-later
// The search index on the generated books (100 000 by default; QUORVEX_BENCH_BOOKS sets another
// count, QUORVEX_BENCH_NOTES=short notes of 100-500 characters instead of 1-5 KB, or "rtf"
// the same notes as RTF): the size
// of the side file against the database's, its first build in the background as the window
// starts it, a search typed during that build against the bare scan, the four kinds of text
// search (a rare text, a common word in all fields and in one field, two words with a space)
// to their first screen and whole list against the bare scan, and the save of one record with
// the index kept in step against the same save without it.

#include "BookTable.h"
#include "Report.h"
#include "WindowSearch.h"
#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchQuery.h"
#include "gui/shell/SearchIndexBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <sqlite3.h>

using namespace quorvex;

namespace {

// The largest table the benchmark copies to change it, unless $QUORVEX_BENCH_COPY is set
// (two copies of a million books take 8 GB); a larger one is only read, and its saves are
// not measured (the kept table must stay as it was made).
constexpr int LargestCopied = 100000;

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// One search of the benchmark: the field (0 = "All fields", 1 = "Book title") and its text.
struct Search
{
    const char* name;
    int field;
    const char* text;
};

// The generated notes draw on a few dozen words, so a word of them is in nearly every book
// and in about a tenth of the titles; an ISBN prefix picks out a hundred.
const Search RareText{"rare text", 0, "97800000123"};
const Search CommonWord{"common word, all fields", 0, "garden"};
const Search CommonWordInTitles{"common word, titles", 1, "garden"};
const Search TwoWords{"two words, all fields", 0, "the garden"};

SearchRequest requestOf(const Search& search)
{
    return {search.field, QStringLiteral("Sounds like"), QString::fromUtf8(search.text)};
}

// The bare scan: prepare, bind, step every row and read the listed columns.
double bareScanMs(sqlite3* db, const Search& search)
{
    const TableInfo& books = tableInfo(TableId::Books);
    const SearchRequest request = requestOf(search);
    const SqlQuery query
        = buildSearchQuery(books, request.field, request.op, request.text, rowColumns(books.id));
    const auto start = std::chrono::steady_clock::now();
    const QByteArray sql = query.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    const QByteArray value = query.values.value(0).toUtf8();
    sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
    sqlite3_finalize(stmt);
    return seconds(std::chrono::steady_clock::now() - start) * 1000;
}

struct Fixture
{
    QTemporaryDir dir;
    int books = bench::benchBookCount();
    bool writable = books <= LargestCopied || qEnvironmentVariableIsSet("QUORVEX_BENCH_COPY");
    QString file;
    AppContext context; // the window's connection, with the index
    Database plain; // a second connection to the same books, without the index
    double buildSeconds = 0;
    qint64 indexBytes = 0;
    qint64 databaseBytes = 0;
    bench::SearchTimes duringBuild;
    double duringBuildScanMs = 0;

    Fixture()
    {
        // SQLite opens a link's target, and the index is made beside the file it opens: in the
        // temporary folder beside a copy, beside the kept books themselves (never in them)
        // for a link.
        const QString kept = bench::cachedBookDatabase(books);
        file = dir.filePath(QStringLiteral("bench.yvn"));
        if (!(writable ? QFile::copy(kept, file) : QFile::link(kept, file)))
            std::fprintf(
                stderr, "%s could not be placed in %s\n", qPrintable(kept), qPrintable(dir.path()));
        context.today = QDate(2024, 5, 17);
        context.db.open(file);
        // Saves through another connection are changes the index did not see, after which it
        // is set aside: the saves without it go to a copy of their own.
        const QString plainFile = dir.filePath(QStringLiteral("plain.yvn"));
        plain.open(writable && QFile::copy(kept, plainFile) ? plainFile : file);
        build();
        const QString sideFile = SearchIndex::fileFor(QFileInfo(file).canonicalFilePath());
        indexBytes
            = QFileInfo(sideFile).size() + QFileInfo(sideFile + QStringLiteral("-wal")).size();
        databaseBytes = QFileInfo(QFileInfo(file).canonicalFilePath()).size();
        duringBuildScanMs = bareScanMs(plain.handle(), CommonWord);
    }

    // As the window starts: the side file made anew and left to the builder in the
    // background, and a search typed once a tenth is built.
    void build()
    {
        const QString sideFile = SearchIndex::fileFor(QFileInfo(file).canonicalFilePath());
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(sideFile + QLatin1String(suffix));
        const auto start = std::chrono::steady_clock::now();
        if (!attachSearchIndex(context.db, {}, SearchIndex::Build::Later)) {
            std::fprintf(stderr, "the search index could not be made\n");
            return;
        }
        bench::WindowSearch search(context, tableInfo(TableId::Books));
        SearchIndexBuilder builder;
        bool done = false;
        bool complete = false;
        QObject::connect(&builder, &SearchIndexBuilder::finished, [&](bool whole) {
            done = true;
            complete = whole;
        });
        bool underWay = false;
        QObject::connect(&builder, &SearchIndexBuilder::progress,
            [&](qint64 rows, qint64 total) { underWay = underWay || rows * 10 >= total; });
        builder.start(context.db.path());
        while (!done && !underWay)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!done)
            duringBuild = search.run(requestOf(CommonWord));
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        buildSeconds = seconds(std::chrono::steady_clock::now() - start);
        if (!complete)
            std::fprintf(stderr, "the search index was not built\n");
        // The window's connection reads the finished index from here on.
        attachSearchIndex(context.db);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const char* notesName()
{
    return bench::shortBenchNotes() ? "100-500 character notes"
        : bench::rtfBenchNotes()    ? "1-5 KB notes in RTF"
                                    : "1-5 KB notes";
}

void BM_IndexBuild(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        state.SetIterationTime(f.buildSeconds);
    const double ratio = double(f.indexBytes) / double(f.databaseBytes);
    state.counters["books"] = f.books;
    state.counters["build_s"] = f.buildSeconds;
    state.counters["index_MB"] = double(f.indexBytes) / 1e6;
    state.counters["database_MB"] = double(f.databaseBytes) / 1e6;
    state.counters["ratio"] = ratio;
    bench::reportRow(bench::format("side file, %d books, %s", f.books, notesName()),
        bench::format("%.0f MB, %.2f\u00d7 the database (%.0f MB), %.0f bytes a row",
            double(f.indexBytes) / 1e6, ratio, double(f.databaseBytes) / 1e6,
            double(f.indexBytes) / f.books),
        "\u2264 1.0\u00d7 the database", ratio <= 1.0);
    bench::reportRow(
        bench::format("first build in the background, %d books, %s", f.books, notesName()),
        bench::format("%.0f s", f.buildSeconds), "\u2264 5 minutes at 1 000 000 books",
        f.buildSeconds <= 300);
    bench::reportRow(
        bench::format("\"%s\" typed during the build, %d books", CommonWord.text, f.books),
        bench::format("whole list %.0f ms, %.2f\u00d7 the bare scan alone (%.0f ms); %d rows",
            f.duringBuild.wholeListMs, f.duringBuild.wholeListMs / f.duringBuildScanMs,
            f.duringBuildScanMs, f.duringBuild.rows),
        "as fast as a scan", f.duringBuild.wholeListMs <= 1.5 * f.duringBuildScanMs);
}
BENCHMARK(BM_IndexBuild)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Key press to the first screen and the whole list as the window runs the search, through
// the index, against the bare scan of the same search (the query the list would run without
// it).
void BM_IndexedSearch(benchmark::State& state, const Search& search)
{
    Fixture& f = fixture();
    bench::WindowSearch window(f.context, tableInfo(TableId::Books));
    const bench::SearchTimes times = window.timeRuns(state, requestOf(search));
    double bare = 0;
    for (int i = 0; i < 3; ++i)
        bare += bareScanMs(f.plain.handle(), search) / 3;
    state.counters["bare_scan_ms"] = bare;
    state.counters["ratio"] = times.wholeListMs / bare;
    bench::reportRow(bench::format("key press to list, %s \"%s\", %d books, %s", search.name,
                         search.text, f.books, notesName()),
        bench::format("first screen %.0f ms, whole list %.0f ms, %.2f\u00d7 the bare scan (%.0f "
                      "ms); %d rows",
            times.firstScreenMs, times.wholeListMs, times.wholeListMs / bare, bare, times.rows),
        "report it");
}
BENCHMARK_CAPTURE(BM_IndexedSearch, rare_text, RareText)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexedSearch, common_word, CommonWord)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexedSearch, common_word_in_titles, CommonWordInTitles)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexedSearch, two_words, TwoWords)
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
            "not measured above %d books without QUORVEX_BENCH_COPY: the kept books are only read",
            LargestCopied);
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
