// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/Statement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;

namespace quorvex {

// The one connection to a SQLite file. Every value reaches SQL as a bound parameter. A
// connection may move between threads but is never used by two at once (it has no mutex).
class Database final
{
public:
    enum class OpenMode
    {
        ExistingOrNew,
        ExistingOnly,
        ReadOnly // an existing file, never written through this connection
    };

    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a SQLite file and checks that it really is a readable database. On failure the
    // object is left closed and lastError() says why.
    bool open(const QString& path, OpenMode mode = OpenMode::ExistingOrNew);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    Statement prepare(const QString& sql, const QStringList& values = {}) const;
    // Runs one statement that returns no rows; on failure lastError() holds the reason.
    bool exec(const QString& sql, const QStringList& values = {});
    // The rows the last INSERT, UPDATE or DELETE changed.
    int changedRows() const;
    // The first column of the first row, or the empty text.
    QString scalar(const QString& sql, const QStringList& values = {});

    QString lastError() const { return m_lastError; }
    // SQLite's primary result code of the last failed open (SQLITE_BUSY, SQLITE_NOTADB ...).
    int lastOpenErrorCode() const { return m_lastOpenErrorCode; }
    // Remembers a failure seen on a Statement, so callers report it the same way.
    void noteError(const QString& error) { m_lastError = error; }

    // The record number of the last successful INSERT, as text; "0" when none.
    QString lastInsertRowId() const;

    bool beginTransaction();
    bool commit();
    bool rollback();

    QStringList tableNames();

    // Called on this connection's thread when a statement finds the file locked by another
    // connection, before it waits (up to two seconds, as always) for the lock.
    void setOnBusy(std::function<void()> onBusy);

    // Called once the connection is out of a transaction that committed a change (its own
    // writes do not call it again), so that what follows a save never becomes part of it.
    void setAfterCommit(std::function<void()> afterCommit);
    // Called when a transaction cannot begin for another reason than a lock; when it returns
    // true (it took away what stood in the way), beginning is tried once more.
    void setOnBeginFailure(std::function<bool()> onBeginFailure);

    // What setAfterCommit keeps where SQLite's commit hook can reach it.
    struct CommitWatch
    {
        std::function<void()> afterCommit;
        bool committed = false;
        bool running = false;
    };

private:
    void waitWhenBusy();
    void runAfterCommit();

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    int m_lastOpenErrorCode = 0;
    // On the heap: SQLite keeps its address, which must not change when the object moves.
    std::unique_ptr<std::function<void()>> m_onBusy;
    std::unique_ptr<CommitWatch> m_commitWatch;
    std::function<bool()> m_onBeginFailure;
    // The changes of the caller's last statement, when an after-commit call ran since.
    mutable int m_keptChanges = -1;
};

// Commits on commit(), rolls back when it goes out of scope without one.
class Transaction final
{
public:
    explicit Transaction(Database& db)
        : m_db(db)
        , m_active(db.beginTransaction())
    { }
    ~Transaction()
    {
        if (m_active)
            m_db.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit()
    {
        if (!m_active)
            return false;
        m_active = false;
        return m_db.commit();
    }

private:
    Database& m_db;
    bool m_active;
};

QString DatabaseLastInsertRowId(const Database& db);

// The user's words for why SQLite could not open, read or write a file ("The database file is
// locked by another program" ...), from its result code and its own text.
QString describeSqliteFailure(int code, const QString& sqliteText);

} // namespace quorvex
