// Start-up with the books as the last table ($QUORVEX_BENCH_BOOKS of them, 100 000 unless
// set): from the start of the start-up sequence until the main window is shown, and until it
// shows the first screen of rows (the list comes from a search in the background), against
// the bare SQLite query that steps the whole table's rows. Also the peak memory of the whole
// program with its window and list, and how many rows the list paints at a time.

#include "BookTable.h"
#include "app/AppPaths.h"
#include "db/Schema.h"
#include "prefs/PreferencesFile.h"
#include "search/SearchQuery.h"
#include "shell/MainWindow.h"
#include "shell/MasterListModel.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <sys/resource.h>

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

class NullPlatform final : public HelpViewer, public MessageBoxes
{
public:
    void showTopic(QWidget*, const QString&) override { }
    void error(QWidget*, const QString&, const QString&) override { }
    void information(QWidget*, const QString&, const QString&) override { }
};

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

void BM_StartupWithLastTable(benchmark::State& state)
{
    ProgramFolder& f = folder();
    NullPlatform null;
    const Platform platform{nullptr, &null, nullptr, &null};
    double shown = 0;
    double firstScreen = 0;
    double bare = 0;
    int rows = 0;
    auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        bare += bareQuerySeconds(f.paths.databaseFile);
        AppContext context;
        const auto start = std::chrono::steady_clock::now();
        StartedShell shell = RunStartup(context, platform, {}, {f.dir.path()});
        MainWindow& window = *shell.window;
        while (!window.isVisible())
            QApplication::processEvents();
        QApplication::processEvents();
        shown += since(start);
        while (window.isSearching())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Painted: the rows of the first screen are built.
        benchmark::DoNotOptimize(window.masterList()->viewport()->grab());
        firstScreen += since(start);
        rows = window.model().rowCount();
    }
    const double n = double(state.iterations());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rows"] = rows;
    state.counters["shown_ms"] = shown / n * 1000;
    state.counters["first_screen_ms"] = firstScreen / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = firstScreen / bare;
    state.counters["limit_ms"] = 500;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["limit_MB"] = 100;
}
BENCHMARK(BM_StartupWithLastTable)->Iterations(3)->Unit(benchmark::kMillisecond);

// Painting the list in the middle of the whole table touches only what shows.
void BM_PaintVisibleRows(benchmark::State& state)
{
    ProgramFolder& f = folder();
    NullPlatform null;
    const Platform platform{nullptr, &null, nullptr, &null};
    AppContext context;
    StartedShell shell = RunStartup(context, platform, {}, {f.dir.path()});
    while (shell.window->isSearching())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QTableView* list = shell.window->masterList();
    auto* delegate = new CountingDelegate(list);
    list->setItemDelegate(delegate);
    const int columns = shell.window->model().columnCount();
    int painted = 0;
    for (auto _ : state) {
        delegate->painted = 0;
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        benchmark::DoNotOptimize(list->viewport()->grab());
        painted = delegate->painted;
    }
    state.counters["rows_in_table"] = shell.window->model().rowCount();
    state.counters["rows_painted"] = double(painted) / columns;
}
BENCHMARK(BM_PaintVisibleRows)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
