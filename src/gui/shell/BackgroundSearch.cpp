// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/BackgroundSearch.h"

#include "core/db/Database.h"
#include "core/search/SearchIndex.h"

#include <QMetaObject>
#include <utility>

namespace quorvex {

// Lives on the search thread and owns the connection used there.
class BackgroundSearch::Worker final : public QObject
{
public:
    Database db;
    // SearchIndex::replacements() when the side file was last attached.
    unsigned sideFileSeen = 0;
};

BackgroundSearch::BackgroundSearch(Finished finished, QObject* parent)
    : QObject(parent)
    , m_finished(std::move(finished))
    , m_worker(new Worker)
{
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("list search"));
    m_thread.start();
}

BackgroundSearch::~BackgroundSearch()
{
    cancel();
    m_thread.quit();
    m_thread.wait();
}

void BackgroundSearch::cancel()
{
    ++m_newest; // the running query sees it at its next check and stops
    m_running = false;
}

void BackgroundSearch::yieldToWriter()
{
    if (m_running)
        start(m_databaseFile, *m_table, m_query, m_lastScreen, m_rows);
}

void BackgroundSearch::start(const QString& databaseFile, const TableInfo& table,
    ListQueryFor query, LastScreenFor lastScreen, const RowContext& rows)
{
    const std::uint64_t generation = ++m_newest;
    m_running = true;
    m_databaseFile = databaseFile;
    m_table = &table;
    m_query = query;
    m_lastScreen = lastScreen;
    m_rows = rows;
    // The result comes back through this object's event queue: a result of a search that is
    // no longer the newest, or that arrives after this object is gone, is dropped.
    auto handBack = [this, generation, &table](ListRecords found) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, &table, found = std::move(found)]() mutable {
                if (m_newest.load() != generation)
                    return;
                if (!found.lastRowsOnly)
                    m_running = false;
                m_finished(table, std::move(found));
            },
            Qt::QueuedConnection);
    };
    // Runs on the search thread. This object outlives it: its destructor waits for the thread.
    QMetaObject::invokeMethod(
        m_worker,
        [this, worker = m_worker, generation, databaseFile, &table, query, lastScreen, rows,
            handBack] {
            // A search asked for while this one waited makes it pointless.
            if (m_newest.load() != generation)
                return;
            if (worker->db.path() != databaseFile) {
                if (!worker->db.open(databaseFile, Database::OpenMode::ReadOnly)) {
                    ListRecords failed;
                    failed.error = worker->db.lastError();
                    handBack(std::move(failed));
                    return;
                }
                worker->sideFileSeen = SearchIndex::replacements() - 1;
            }
            if (worker->sideFileSeen != SearchIndex::replacements()
                || !isSearchIndexAttached(worker->db)) {
                // Without the index (none built yet, or set aside) the searches scan: the
                // same rows.
                worker->sideFileSeen = SearchIndex::replacements();
                attachSearchIndex(worker->db);
            }
            const StopRequest newer = [&] { return m_newest.load() != generation; };
            if (lastScreen)
                // One that failed (a damaged side file) leaves it to the whole list.
                if (std::optional<ListRecords> last = lastScreen(worker->db, newer);
                    last && last->error.isEmpty()) {
                    const bool whole = !last->lastRowsOnly;
                    handBack(std::move(*last));
                    if (whole)
                        return;
                }
            const auto collect = [&] {
                return collectListRecords(worker->db, table, query(worker->db), rows, [&] {
                    if (const int wait = m_checkDelayMs.load(); wait > 0)
                        QThread::msleep(std::uint64_t(wait));
                    return newer();
                });
            };
            ListRecords found = collect();
            if (!found.error.isEmpty()
                && searchIndexUseFor(worker->db, table) != SearchIndexUse::Scan) {
                // The side file failed: the table is scanned instead, and the window told.
                detachSearchIndex(worker->db);
                found = collect();
                found.sideFileFailed = true;
            }
            if (!found.cancelled)
                handBack(std::move(found));
        },
        Qt::QueuedConnection);
}

} // namespace quorvex
