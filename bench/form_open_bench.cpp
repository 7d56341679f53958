// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a record for editing and saving it, in each of the nine forms, with its table
// holding $QUORVEX_BENCH_FORM_ROWS generated rows (100 000 unless set; 1 000 000 for the large
// runs). Timed as the user waits: from the edit command until the form is shown, and from
// the save until the form has closed and the list row is rewritten, in the whole program
// with its list loaded and its search side file complete (warm: one open is not counted).
// Also how far the memory the program's allocations hold grows while the form is open. The
// address form also runs with nearly every address in one category, which it lists.

#include "FormTable.h"
#include "NullPlatform.h"
#include "ProcessMemory.h"
#include "Report.h"
#include "WindowBenchmarks.h"
#include "core/app/AppPaths.h"
#include "core/prefs/PreferencesFile.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/RecordForm.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MasterList.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/SearchIndexBuilder.h"
#include "gui/shell/Startup.h"
#include "gui/shell/StatusBar.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace quorvex;

namespace {

constexpr double OpenGoalMs = 150;
constexpr double SaveGoalMs = 100;
constexpr double MemoryGoalMiB = 30;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

RecordForm* shownForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<RecordForm*>(widget); form && form->isVisible())
            return form;
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct Figures
{
    double openMs = 0;
    double saveMs = 0;
    double growthMiB = 0;
};

// Opens the middle row of the list for editing and saves it unchanged.
Figures openAndSave(MainWindow& window)
{
    Figures figures;
    window.list().highlightRow(window.list().model().rowCount() / 2);
    settle();
    const double before = bench::heapInUseMiB();
    auto start = std::chrono::steady_clock::now();
    window.SelectEditMode();
    RecordForm* form = shownForm();
    while (!form) {
        QApplication::processEvents();
        form = shownForm();
    }
    settle();
    figures.openMs = secondsSince(start) * 1000;
    figures.growthMiB = bench::heapInUseMiB() - before;

    start = std::chrono::steady_clock::now();
    if (!form->save()) {
        std::fprintf(
            stderr, "the form did not save: %s\n", qPrintable(window.status().fieldText(0)));
        form->closeForm();
    }
    while (shownForm())
        QApplication::processEvents();
    settle();
    figures.saveMs = secondsSince(start) * 1000;
    return figures;
}

// Opens and saves a row of `table`, held in `databaseFile` with `rows` rows of that `kind`.
void openAndSaveRows(benchmark::State& state, const TableInfo& table, int rows,
    const QString& databaseFile, const char* kind)
{
    QTemporaryDir dir;
    AppPaths paths = AppPaths::forProgramDir(dir.path());
    paths.createDirectories();
    // The generated rows are kept between runs; the program opens them through a link, and
    // the search side file is kept beside them.
    QFile::link(databaseFile, paths.databaseFile);
    Preferences prefs = ReadPreferencesFile(paths.preferencesFile);
    prefs.lastTable = table.title;
    prefs.fadingOn = 0;
    SavePreferencesFile(paths.preferencesFile, prefs);

    bench::NullPlatform null;
    AppContext context;
    ShellHooks hooks;
    registerRecordForms(hooks.forms);
    StartedShell shell
        = RunStartup(context, {nullptr, &null, nullptr, &null}, std::move(hooks), {dir.path()});
    MainWindow& window = *shell.window;
    while (window.list().isSearching() || window.searchIndexBuilder()->isBuilding())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    openAndSave(window); // warms the caches

    Figures sum;
    Figures worst;
    for (auto _ : state) {
        const Figures f = openAndSave(window);
        sum.openMs += f.openMs;
        sum.saveMs += f.saveMs;
        sum.growthMiB += f.growthMiB;
        worst.openMs = std::max(worst.openMs, f.openMs);
        worst.saveMs = std::max(worst.saveMs, f.saveMs);
        worst.growthMiB = std::max(worst.growthMiB, f.growthMiB);
    }
    const double n = double(state.iterations());
    state.counters["rows"] = window.list().model().rowCount();
    state.counters["open_ms"] = sum.openMs / n;
    state.counters["save_ms"] = sum.saveMs / n;
    state.counters["growth_MB"] = sum.growthMiB / n;

    const std::string what
        = bench::format("%s form, %d rows%s", qPrintable(table.sqlName), rows, kind);
    bench::reportRow("open " + what,
        bench::format("%.0f ms (worst %.0f ms)", sum.openMs / n, worst.openMs),
        bench::format("\u2264 %.0f ms", OpenGoalMs), worst.openMs <= OpenGoalMs);
    bench::reportRow("save " + what,
        bench::format("%.0f ms (worst %.0f ms)", sum.saveMs / n, worst.saveMs),
        bench::format("\u2264 %.0f ms", SaveGoalMs), worst.saveMs <= SaveGoalMs);
    bench::reportRow("memory growth, open " + what, bench::format("%.1f MiB", worst.growthMiB),
        bench::format("\u2264 %.0f MiB", MemoryGoalMiB), worst.growthMiB <= MemoryGoalMiB);
}

void BM_OpenAndSaveForm(benchmark::State& state)
{
    const TableInfo& table = tableInfo(TableId(state.range(0)));
    const int rows = bench::benchFormRows();
    openAndSaveRows(state, table, rows, bench::cachedFormDatabase(table.id, rows), "");
}
BENCHMARK(BM_OpenAndSaveForm)
    ->DenseRange(0, TableCount - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The address form lists the other addresses of the record's category: here nearly all.
void BM_OpenAndSaveAddressInItsLargeCategory(benchmark::State& state)
{
    const int rows = bench::benchFormRows();
    openAndSaveRows(state, tableInfo(TableId::Addresses), rows,
        bench::cachedAddressesInOneCategory(rows), ", nearly all in one category");
}
BENCHMARK(BM_OpenAndSaveAddressInItsLargeCategory)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return quorvex::bench::runWindowBenchmarks(argc, argv);
}
