// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

namespace quorvex {

// Fills the search index of a database file on a thread of its own, a step at a time, while
// the window goes on working: until it is done, searches read the tables and list the same
// rows. It gives way to every write of the window's connection.
class SearchIndexBuilder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchIndexBuilder)

public:
    explicit SearchIndexBuilder(QObject* parent = nullptr);
    ~SearchIndexBuilder() override;

    // Builds what is missing from the index of `databaseFile`, which a connection of this
    // program has attached with its triggers; a build still running is stopped first.
    void start(const QString& databaseFile);
    void stop();
    // Stops the running step so that a write waiting for it goes through; the build goes on
    // after a pause.
    void yieldToWriter() { m_yield = true; }
    bool isBuilding() const { return m_building; }

signals:
    void progress(qint64 done, qint64 total);
    // Emitted once per build, with whether the index now holds every row.
    void finished(bool complete);

private:
    void build(QString databaseFile, unsigned generation);
    bool stopRequested(unsigned generation) const { return m_generation != generation; }

    std::thread m_thread;
    std::atomic<unsigned> m_generation{0};
    std::atomic<bool> m_yield{false};
    bool m_building = false;
};

} // namespace quorvex
