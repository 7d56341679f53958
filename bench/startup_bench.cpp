// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with the books as the last table ($QUORVEX_BENCH_BOOKS of them, 100 000 unless
// set): from the start of the start-up sequence until the main window is shown, and until it
// shows the first screen of rows (the list comes from a search in the background), against
// the bare SQLite query that steps the whole table's rows. A first start-up, not counted,
// makes the search index where it is missing or stale (SQLite opens the link's target, so the
// index is kept beside the generated books between runs). Also the peak memory of the whole
// program with its window and list, and how many rows the list paints at a time.

#include "BookTable.h"
#include "NullPlatform.h"
#include "ProcessMemory.h"
#include "Report.h"
#include "WindowBenchmarks.h"
#include "core/app/AppPaths.h"
#include "core/db/Schema.h"
#include "core/prefs/PreferencesFile.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchQuery.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/SearchIndexBuilder.h"
#include "gui/shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace quorvex;

namespace {

// A program folder whose database holds the books and whose preferences name "Books".
struct ProgramFolder
{
    QTemporaryDir dir;
    AppPaths paths = AppPaths::forProgramDir(dir.path());

    ProgramFolder()
    {
        paths.createDirectories();
        // The generated books are kept between runs; the program opens them through a link.
        QFile::link(bench::cachedBookDatabase(bench::benchBookCount()), paths.databaseFile);
        Preferences prefs = ReadPreferencesFile(paths.preferencesFile);
        prefs.lastTable = QStringLiteral("Books");
        prefs.fadingOn = 0; // the fade is a fixed animation, not work
        SavePreferencesFile(paths.preferencesFile, prefs);
    }
};

ProgramFolder& folder()
{
    static ProgramFolder f;
    return f;
}

double bareQuerySeconds(const QString& databaseFile)
{
    const SqlQuery query
        = buildSearchQuery(tableInfo(TableId::Books), 0, QStringLiteral("Sounds like"), QString());
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = query.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "%%", 2, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c : {0, 1, 3, 18})
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts the cells the list paints.
class CountingDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable int painted = 0;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        ++painted;
        QStyledItemDelegate::paint(painter, option, index);
    }
};

struct StartupTimes
{
    double shown = 0; // seconds to the window shown
    double firstScreen = 0; // seconds to its first screen of rows painted
    int rows = 0;
    double indexReady = 0; // seconds to the search index built behind the window, if waited for
};

StartupTimes startUp(ProgramFolder& f, const Platform& platform, bool waitForIndex = false)
{
    auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    StartupTimes times;
    AppContext context;
    const auto start = std::chrono::steady_clock::now();
    StartedShell shell = RunStartup(context, platform, {}, {f.dir.path()});
    MainWindow& window = *shell.window;
    while (!window.isVisible())
        QApplication::processEvents();
    QApplication::processEvents();
    times.shown = since(start);
    while (window.list().isSearching())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Painted: the rows of the first screen are built.
    benchmark::DoNotOptimize(window.masterList()->viewport()->grab());
    times.firstScreen = since(start);
    times.rows = window.list().model().rowCount();
    if (waitForIndex) {
        while (window.searchIndexBuilder()->isBuilding())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.indexReady = since(start);
    }
    return times;
}

void BM_StartupWithLastTable(benchmark::State& state)
{
    ProgramFolder& f = folder();
    bench::NullPlatform null;
    const Platform platform{nullptr, &null, nullptr, &null};
    // QUORVEX_BENCH_REBUILD_INDEX=1: the first start-up finds no index, as after an update.
    if (qEnvironmentVariableIntValue("QUORVEX_BENCH_REBUILD_INDEX") == 1)
        QFile::remove(SearchIndex::fileFor(QFile::symLinkTarget(f.paths.databaseFile)));
    // The first start-up builds what the index lacks behind its window; the timed ones
    // find it complete.
    const StartupTimes first = startUp(f, platform, true);
    // The memory the first start-up took to make the index is not the list's.
    const bool peakRestarted = bench::restartPeakMemory();
    double shown = 0;
    double firstScreen = 0;
    double bare = 0;
    int rows = 0;
    for (auto _ : state) {
        bare += bareQuerySeconds(f.paths.databaseFile);
        const StartupTimes times = startUp(f, platform);
        shown += times.shown;
        firstScreen += times.firstScreen;
        rows = times.rows;
    }
    const double n = double(state.iterations());
    const double peakMiB = bench::peakMemoryMiB();
    state.counters["rows"] = rows;
    state.counters["first_start_ms"] = first.firstScreen * 1000;
    state.counters["shown_ms"] = shown / n * 1000;
    state.counters["first_screen_ms"] = firstScreen / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = firstScreen / bare;
    state.counters["limit_ms"] = 500;
    state.counters["peak_rss_MB"] = peakMiB;
    state.counters["limit_MB"] = 100;

    const int books = bench::benchBookCount();
    bench::reportRow(bench::format("start-up to shown window, %d books", books),
        bench::format("%.0f ms (first start-up of the run: %.1f s)", shown / n * 1000, first.shown),
        "\u2264 500 ms", shown / n <= 0.5);
    bench::reportRow(bench::format("first start-up building the index, %d books", books),
        bench::format("shown after %.0f ms, first screen %.0f ms, index ready after %.1f s",
            first.shown * 1000, first.firstScreen * 1000, first.indexReady),
        "\u2264 500 ms to the window", first.shown <= 0.5);
    bench::reportRow(bench::format("start-up to first screen of rows, %d books", books),
        bench::format("%.0f ms, %.2f\u00d7 the bare query (%.0f ms)", firstScreen / n * 1000,
            firstScreen / bare, bare / n * 1000),
        "-");
    bench::reportRow(bench::format("peak memory with the list loaded, %d books", books),
        bench::format("%.0f MiB%s", peakMiB, peakRestarted ? "" : " (with the first start-up)"),
        "\u2264 100 MiB", peakMiB <= 100);
}
BENCHMARK(BM_StartupWithLastTable)->Iterations(3)->Unit(benchmark::kMillisecond);

// Painting the list in the middle of the whole table touches only what shows.
void BM_PaintVisibleRows(benchmark::State& state)
{
    ProgramFolder& f = folder();
    bench::NullPlatform null;
    const Platform platform{nullptr, &null, nullptr, &null};
    AppContext context;
    StartedShell shell = RunStartup(context, platform, {}, {f.dir.path()});
    while (shell.window->list().isSearching())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QTableView* list = shell.window->masterList();
    auto* delegate = new CountingDelegate(list);
    list->setItemDelegate(delegate);
    const int columns = shell.window->list().model().columnCount();
    int painted = 0;
    for (auto _ : state) {
        delegate->painted = 0;
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        benchmark::DoNotOptimize(list->viewport()->grab());
        painted = delegate->painted;
    }
    state.counters["rows_in_table"] = shell.window->list().model().rowCount();
    state.counters["rows_painted"] = double(painted) / columns;
}
BENCHMARK(BM_PaintVisibleRows)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return quorvex::bench::runWindowBenchmarks(argc, argv);
}
