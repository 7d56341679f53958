// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/Database.h"

#include "core/search/SearchTokenizer.h"
#include "core/text/ListCollation.h"
#include "core/text/ValueReaders.h"

#include <QFile>
#include <sqlite3.h>
#include <utility>

namespace quorvex {

namespace {
// How long a statement waits for a lock another program holds.
constexpr int BusyTimeoutMs = 2000;
// Opening waits less: a file locked for longer is reported rather than waited on.
constexpr int OpenBusyTimeoutMs = 1000;
constexpr int BusyPollMs = 5;

// Waits like sqlite3_busy_timeout, telling the connection's owner first, so that a read of
// its own that holds the lock can make way.
int waitWhileBusy(void* onBusy, int attempt)
{
    // SQLite counts attempts from 0 for each wait, so the owner is told once per wait and not at
    // every poll.
    if (attempt == 0)
        (*static_cast<std::function<void()>*>(onBusy))();
    // At attempt 400, 400 * 5 = 2000 reaches the limit. Returning 0 makes SQLite give up with
    // SQLITE_BUSY; a non-zero result makes it try the lock again.
    if (attempt * BusyPollMs >= BusyTimeoutMs)
        return 0;
    sqlite3_sleep(BusyPollMs);
    return 1;
}
} // namespace

namespace {
int noteCommit(void* watch)
{
    static_cast<Database::CommitWatch*>(watch)->committed = true;
    return 0; // the commit goes on
}
} // namespace

Database::~Database()
{
    close();
}

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_path(std::move(other.m_path))
    , m_lastError(std::move(other.m_lastError))
    , m_lastOpenErrorCode(other.m_lastOpenErrorCode)
    , m_onBusy(std::move(other.m_onBusy))
    , m_commitWatch(std::move(other.m_commitWatch))
    , m_onBeginFailure(std::move(other.m_onBeginFailure))
{ }

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        m_lastError = std::move(other.m_lastError);
        m_lastOpenErrorCode = other.m_lastOpenErrorCode;
        m_onBusy = std::move(other.m_onBusy);
        m_commitWatch = std::move(other.m_commitWatch);
        m_onBeginFailure = std::move(other.m_onBeginFailure);
    }
    return *this;
}

bool Database::open(const QString& path, OpenMode mode)
{
    close();
    // A connection is never used by two threads at once, so SQLite's per-connection mutex
    // is left out: it costs a lock and an unlock around every call.
    int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)
        | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::ExistingOrNew)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_lastError
            = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        m_lastOpenErrorCode = rc & 0xff;
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, OpenBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 0);
    if (!installListCollation(db) || !installValueReaders(db) || !installSearchTokenizer(db)) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(db));
        m_lastOpenErrorCode = sqlite3_errcode(db);
        sqlite3_close(db);
        return false;
    }

    // sqlite3_open_v2 is lazy: reading the schema is what proves the file is a database
    // that is not locked by someone else.
    sqlite3_stmt* probe = nullptr;
    int step = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (step == SQLITE_OK)
        step = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (step != SQLITE_ROW) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(db));
        m_lastOpenErrorCode = sqlite3_errcode(db);
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    waitWhenBusy();
    m_path = path;
    m_lastError.clear();
    m_lastOpenErrorCode = 0;
    return true;
}

void Database::setOnBusy(std::function<void()> onBusy)
{
    m_onBusy = onBusy ? std::make_unique<std::function<void()>>(std::move(onBusy)) : nullptr;
    if (m_db)
        waitWhenBusy();
}

void Database::waitWhenBusy()
{
    if (m_onBusy)
        sqlite3_busy_handler(m_db, &waitWhileBusy, m_onBusy.get());
    else
        sqlite3_busy_timeout(m_db, BusyTimeoutMs);
}

void Database::setAfterCommit(std::function<void()> afterCommit)
{
    if (m_db)
        sqlite3_commit_hook(m_db, nullptr, nullptr);
    m_commitWatch.reset();
    if (!afterCommit || !m_db)
        return;
    m_commitWatch = std::make_unique<CommitWatch>();
    m_commitWatch->afterCommit = std::move(afterCommit);
    sqlite3_commit_hook(m_db, &noteCommit, m_commitWatch.get());
}

void Database::setOnBeginFailure(std::function<bool()> onBeginFailure)
{
    m_onBeginFailure = std::move(onBeginFailure);
}

void Database::runAfterCommit()
{
    CommitWatch* watch = m_commitWatch.get();
    if (!watch || !watch->committed || watch->running || sqlite3_get_autocommit(m_db) == 0)
        return;
    watch->running = true;
    // A copy: the callback may replace the watch and its own function.
    const std::function<void()> afterCommit = watch->afterCommit;
    // What the caller reads of its own statement stays as the statement left it.
    const sqlite3_int64 rowid = sqlite3_last_insert_rowid(m_db);
    const int changes = sqlite3_changes(m_db);
    afterCommit();
    if (m_db) {
        sqlite3_set_last_insert_rowid(m_db, rowid);
        m_keptChanges = changes;
    }
    // The callback may have replaced the watch.
    if (watch == m_commitWatch.get()) {
        watch->committed = false;
        watch->running = false;
    }
}

void Database::close()
{
    setAfterCommit({});
    m_onBeginFailure = {};
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

Statement Database::prepare(const QString& sql, const QStringList& values) const
{
    m_keptChanges = -1;
    return Statement(m_db, sql, values);
}

bool Database::exec(const QString& sql, const QStringList& values)
{
    Statement st = prepare(sql, values);
    const bool ran = st.run();
    if (!ran)
        m_lastError = st.errorText();
    // VACUUM rewrites the file without a commit SQLite tells the hook of.
    if (ran && m_commitWatch && !st.isReadOnly())
        m_commitWatch->committed = true;
    st = Statement();
    runAfterCommit();
    return ran;
}

// An empty result can mean an empty value, no row or a failure; only a failure writes m_lastError.
QString Database::scalar(const QString& sql, const QStringList& values)
{
    Statement st = prepare(sql, values);
    if (st.next())
        return st.text(0);
    if (st.failed())
        m_lastError = st.errorText();
    return {};
}

int Database::changedRows() const
{
    if (m_keptChanges >= 0)
        return m_keptChanges;
    return m_db ? sqlite3_changes(m_db) : 0;
}

QString Database::lastInsertRowId() const
{
    if (!m_db)
        return {};
    return QString::number(sqlite3_last_insert_rowid(m_db));
}

bool Database::beginTransaction()
{
    const QString begin = QStringLiteral("BEGIN IMMEDIATE");
    if (exec(begin))
        return true;
    const int code = sqlite3_errcode(m_db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED || !m_onBeginFailure)
        return false;
    const std::function<bool()> onBeginFailure = m_onBeginFailure; // it may replace itself
    return onBeginFailure() && exec(begin);
}

bool Database::commit()
{
    return exec(QStringLiteral("COMMIT"));
}

bool Database::rollback()
{
    return exec(QStringLiteral("ROLLBACK"));
}

// The list includes SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT brings.
// After a failure it holds the names read so far.
QStringList Database::tableNames()
{
    QStringList names;
    Statement st = prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    while (st.next())
        names << st.text(0);
    if (st.failed())
        m_lastError = st.errorText();
    return names;
}

QString DatabaseLastInsertRowId(const Database& db)
{
    return db.lastInsertRowId();
}

QString describeSqliteFailure(int code, const QString& sqliteText)
{
    // The mask lets extended codes pick the same words: 261 (SQLITE_BUSY_RECOVERY) & 0xff is 5,
    // SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("The database file is locked by another program");
    case SQLITE_NOTADB:
        return QStringLiteral("The file is not a database");
    case SQLITE_CORRUPT:
        return QStringLiteral("The database file is damaged");
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return QStringLiteral("There is no permission to read and write the file");
    case SQLITE_CANTOPEN:
        return QStringLiteral("The file cannot be opened (") + sqliteText + QLatin1Char(')');
    case SQLITE_FULL:
        return QStringLiteral("The disk is full");
    default:
        return sqliteText;
    }
}

} // namespace quorvex
