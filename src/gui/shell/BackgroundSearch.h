// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/rows/RowBuilders.h"
#include "core/search/LastScreen.h"
#include "core/search/ListRecords.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace quorvex {

// Runs list queries on a thread of its own, over its own read-only connection to the
// database file (it sees what the program has committed), so that the window keeps taking
// keys while a search runs. A newer search stops the one running, and only the newest
// search's result is handed back, on the thread that owns this object. A search that can find
// the last screen of its list quickly hands that back first, then the whole list.
class BackgroundSearch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackgroundSearch)

public:
    using Finished = std::function<void(const TableInfo& table, ListRecords found)>;

    explicit BackgroundSearch(Finished finished, QObject* parent = nullptr);
    ~BackgroundSearch() override;

    // Starts a search of `databaseFile`; any search still running or waiting is dropped.
    // `lastScreen`, when given, runs first: the last rows it finds are handed back (marked
    // lastRowsOnly) before the whole list.
    void start(const QString& databaseFile, const TableInfo& table, ListQueryFor query,
        LastScreenFor lastScreen, const RowContext& rows);
    // Stops the running query so that a write of the program's own connection, waiting for
    // this read to end, can go through; the same search then starts again and its result
    // still arrives.
    void yieldToWriter();
    // Drops the running search: its result never arrives.
    void cancel();
    // True from start() until its whole result has been handed back (or it was cancelled).
    bool isRunning() const { return m_running; }

    // Makes every check of the running whole-list query wait this long, so that tests can
    // type while a search of a small table still runs.
    void setCheckDelayForTests(std::chrono::milliseconds delay)
    {
        m_checkDelayMs = int(delay.count());
    }

private:
    class Worker;

    Finished m_finished;
    QThread m_thread;
    Worker* m_worker = nullptr;
    std::atomic<std::uint64_t> m_newest{0}; // the newest search's number
    std::atomic<int> m_checkDelayMs{0};
    bool m_running = false;
    // What the running search was started with, to start it again after a write.
    QString m_databaseFile;
    const TableInfo* m_table = nullptr;
    ListQueryFor m_query;
    LastScreenFor m_lastScreen;
    RowContext m_rows;
};

} // namespace quorvex
