// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/SearchIndexBuilder.h"

#include "core/db/Database.h"
#include "core/search/SearchIndexBuild.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorvex {

namespace {

// Each step is sized to take about this long: short enough that a step thrown away for a
// write loses little, long enough that the index is written in large pieces, which are
// cheaper to merge.
constexpr qint64 StepTargetMs = 1000;
constexpr int FirstStepRows = 100;
constexpr int MaxStepRows = 50000;
// After giving way, the writer gets this long before the next step.
constexpr auto YieldPause = std::chrono::milliseconds(200);
// A file held by a reader (a long search) is tried again after this long.
constexpr auto BusyPause = std::chrono::milliseconds(100);
// How many virtual machine steps pass between two checks for a stop.
constexpr int CheckEvery = 1000;

struct StopCheck
{
    const std::atomic<unsigned>* generation;
    unsigned mine;
    std::atomic<bool>* yield;
};

int stopStep(void* data)
{
    const auto* check = static_cast<const StopCheck*>(data);
    return *check->generation != check->mine || check->yield->load() ? 1 : 0;
}

// The build gives way to everything else the user runs: the lowest processor priority and
// the lowest best-effort disk priority, for this thread only (Linux gives each thread its
// own).
void lowerThisThreadsPriority()
{
    constexpr int LowestNice = 19;
    constexpr int IoprioWhoProcess = 1;
    constexpr int IoprioClassBestEffort = 2;
    constexpr int IoprioClassShift = 13;
    constexpr int IoprioLowestLevel = 7;
    const auto thread = pid_t(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, id_t(thread), LowestNice);
    syscall(SYS_ioprio_set, IoprioWhoProcess, thread,
        (IoprioClassBestEffort << IoprioClassShift) | IoprioLowestLevel);
}

} // namespace

SearchIndexBuilder::SearchIndexBuilder(QObject* parent)
    : QObject(parent)
{ }

SearchIndexBuilder::~SearchIndexBuilder()
{
    stop();
}

void SearchIndexBuilder::stop()
{
    ++m_generation;
    if (m_thread.joinable())
        m_thread.join();
    m_building = false;
}

void SearchIndexBuilder::start(const QString& databaseFile)
{
    stop();
    m_building = true;
    m_yield = false;
    m_thread = std::thread(&SearchIndexBuilder::build, this, databaseFile, m_generation.load());
}

void SearchIndexBuilder::build(QString databaseFile, unsigned generation)
{
    // Results reach the window through its event queue, and only while this build is the
    // current one.
    auto report = [this, generation](auto emitter) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, emitter] {
                if (!stopRequested(generation))
                    emitter();
            },
            Qt::QueuedConnection);
    };
    auto end = [&](bool complete) {
        report([this, complete] {
            m_building = false;
            emit finished(complete);
        });
    };

    lowerThisThreadsPriority();
    Database db;
    if (!openSearchIndexBuilder(db, databaseFile))
        return end(false);
    StopCheck check{&m_generation, generation, &m_yield};
    sqlite3_progress_handler(db.handle(), CheckEvery, &stopStep, &check);
    const qint64 total = searchIndexRowsToBuild(db);
    qint64 done = 0;
    int rows = FirstStepRows;
    while (!stopRequested(generation)) {
        if (m_yield.exchange(false)) {
            std::this_thread::sleep_for(YieldPause);
            continue;
        }
        QElapsedTimer clock;
        clock.start();
        const SearchIndex::Step step = buildSearchIndexStep(db, rows);
        switch (step.result) {
        case SearchIndex::StepResult::Indexed: {
            done += step.rows;
            report([this, done, total] { emit progress(done, std::max(done, total)); });
            // Sized by the rows this step indexed (a table found complete indexes none),
            // growing at most twofold: the next rows may be far longer.
            if (step.rows > 0) {
                const qint64 took = std::max<qint64>(1, clock.elapsed());
                rows = int(std::clamp<qint64>(
                    std::min<qint64>(step.rows * StepTargetMs / took, 2 * step.rows), 1,
                    MaxStepRows));
            }
            break;
        }
        case SearchIndex::StepResult::Busy:
            std::this_thread::sleep_for(BusyPause);
            break;
        case SearchIndex::StepResult::Complete:
            return end(true);
        case SearchIndex::StepResult::Failed:
            return end(false);
        }
    }
}

} // namespace quorvex
