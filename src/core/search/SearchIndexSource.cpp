// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndexSource.h"

#include "core/db/Database.h"

#include <QtEndian>
#include <sqlite3.h>

namespace quorvex {

namespace {

// Where the header of a database file keeps its change counter.
constexpr int ChangeCounterOffset = 24;
constexpr int HeaderSize = 100;

// The change counter as the file holds it, read through SQLite's own file handle; empty
// when it cannot be read.
QString changeCounter(const Database& db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || !file || !file->pMethods)
        return {};
    unsigned char header[HeaderSize] = {};
    if (file->pMethods->xRead(file, header, HeaderSize, 0) != SQLITE_OK)
        return {};
    return QString::number(qFromBigEndian<quint32>(header + ChangeCounterOffset));
}

struct State
{
    QString counter;
    QString pages;
};

// Read within a transaction: the page count takes its read lock on the database first, so
// that no commit comes between the two values.
State present(Database& db)
{
    State state;
    state.pages = db.scalar(QStringLiteral("PRAGMA main.page_count"));
    state.counter = changeCounter(db);
    return state;
}

} // namespace

QString SearchIndexSource::createStatement()
{
    return QStringLiteral("CREATE TABLE search.search_source(counter TEXT NOT NULL, pages TEXT "
                          "NOT NULL)");
}

bool SearchIndexSource::record(Database& db)
{
    const State state = present(db);
    return !state.counter.isEmpty() && !state.pages.isEmpty()
        && db.exec(QStringLiteral("DELETE FROM search.search_source"))
        && db.exec(QStringLiteral("INSERT INTO search.search_source(counter, pages) VALUES(?, ?)"),
            {state.counter, state.pages});
}

bool SearchIndexSource::matches(Database& db)
{
    if (!db.exec(QStringLiteral("BEGIN")))
        return false;
    const State state = present(db);
    Statement recorded
        = db.prepare(QStringLiteral("SELECT counter, pages FROM search.search_source"));
    const bool same = recorded.next() && !state.counter.isEmpty()
        && recorded.text(0) == state.counter && recorded.text(1) == state.pages;
    recorded = Statement();
    db.exec(QStringLiteral("COMMIT"));
    return same;
}

bool SearchIndexSource::changedElsewhere(Database& db)
{
    return db.scalar(QStringLiteral("SELECT version FROM temp.search_seen"))
        != db.scalar(QStringLiteral("PRAGMA main.data_version"));
}

void SearchIndexSource::remember(Database& db)
{
    const QString version = db.scalar(QStringLiteral("PRAGMA main.data_version"));
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS search_seen(version TEXT)"));
    db.exec(QStringLiteral("DELETE FROM temp.search_seen"));
    db.exec(QStringLiteral("INSERT INTO temp.search_seen VALUES(?)"), {version});
}

void SearchIndexSource::forget(Database& db)
{
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.search_seen"));
}

} // namespace quorvex
