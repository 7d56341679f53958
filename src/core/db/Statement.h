// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvex {

// One prepared statement with its bound text values. Step through the rows with next();
// columns are read by index as text. Finalised when it goes out of scope.
class Statement final
{
public:
    Statement() = default;
    Statement(sqlite3* db, const QString& sql, const QStringList& values);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True when the statement compiled and its values were bound.
    bool isValid() const { return m_stmt != nullptr; }

    // Steps to the next row: true when a row is there. False at the end or on an error;
    // failed() tells the two apart.
    bool next();
    // Runs a statement that returns no rows (or skips its rows); true on success.
    bool run();
    bool failed() const { return m_failed; }
    // True when the statement does not itself write the database (SELECT, BEGIN, COMMIT).
    bool isReadOnly() const;
    QString errorText() const { return m_error; }

    int columnCount() const;
    QString columnName(int index) const;
    QStringList columnNames() const;

    // Column of the current row as text; NULL reads as the empty text, bytes that are not
    // UTF-8 as Windows-1252.
    QString text(int index) const;
    // The UTF-8 bytes of a column without conversion, valid until the next step.
    const char* rawText(int index) const;
    int rawSize(int index) const;
    QStringList row() const;

private:
    void fail(const QString& error);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
    QString m_error;
};

} // namespace quorvex
