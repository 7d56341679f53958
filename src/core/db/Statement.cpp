// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/Statement.h"

#include "core/text/StoredText.h"

#include <sqlite3.h>
#include <utility>

namespace quorvex {

// Takes one SQL text through compiling, binding and stepping, and keeps a failure as a flag and a
// text for the caller to ask for. When compiling or binding fails the handle is left null, which
// next, run, columnCount and columnName accept as nothing to do. rawText, rawSize and text go
// straight to SQLite and need a row that next() has just reached.
Statement::Statement(sqlite3* db, const QString& sql, const QStringList& values)
    : m_db(db)
{
    if (!db) {
        fail(QStringLiteral("no database is open"));
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK
        || !m_stmt) {
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    const int wanted = sqlite3_bind_parameter_count(m_stmt);
    // SQLite would read a parameter without a value as NULL, so a wrong count is refused here.
    if (wanted != values.size()) {
        fail(
            QStringLiteral("statement expects %1 values, %2 given").arg(wanted).arg(values.size()));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        // SQLite counts parameters from 1. SQLITE_TRANSIENT makes it copy the bytes, which are
        // gone after this turn of the loop.
        if (sqlite3_bind_text(m_stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT)
            != SQLITE_OK) {
            fail(QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            return;
        }
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

// The source gives up its handle, so only one of the two objects finalises it.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_failed(other.m_failed)
    , m_error(std::move(other.m_error))
{ }

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far has to go before its handle is overwritten, or it would leak.
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_failed = other.m_failed;
        m_error = std::move(other.m_error);
    }
    return *this;
}

void Statement::fail(const QString& error)
{
    m_failed = true;
    m_error = error;
}

bool Statement::next()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return false;
}

bool Statement::run()
{
    while (next()) { }
    // A statement that never compiled makes no steps, so validity is asked as well.
    return isValid() && !m_failed;
}

bool Statement::isReadOnly() const
{
    // Without a statement nothing can be written.
    return !m_stmt || sqlite3_stmt_readonly(m_stmt) != 0;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int index) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, index)) : QString();
}

QStringList Statement::columnNames() const
{
    QStringList names;
    const int n = columnCount();
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << columnName(i);
    return names;
}

const char* Statement::rawText(int index) const
{
    const unsigned char* text = sqlite3_column_text(m_stmt, index);
    // SQLite returns null for a NULL column; callers get an empty string to point at instead.
    return text ? reinterpret_cast<const char*>(text) : "";
}

int Statement::rawSize(int index) const
{
    return sqlite3_column_bytes(m_stmt, index);
}

QString Statement::text(int index) const
{
    return decodeStoredText(rawText(index), rawSize(index));
}

QStringList Statement::row() const
{
    QStringList values;
    const int n = columnCount();
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values << text(i);
    return values;
}

} // namespace quorvex
