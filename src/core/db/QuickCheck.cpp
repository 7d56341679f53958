// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/QuickCheck.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace quorvex {

// Runs SQLite's quick check and reports its first finding as text. On an open connection, a check
// that could not run shows in the failure code and damage in the returned text; for a file, which
// is opened read-only, both end up in the one text.
QString quickCheckOf(sqlite3* db, int& failure)
{
    sqlite3_stmt* check = nullptr;
    failure = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    QString finding;
    if (failure == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
        // A finding may start with the line naming the schema ("*** in database main ***").
        const QString text
            = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1String("***"))) {
                finding = line;
                break;
            }
    } else if (failure == SQLITE_OK) {
        // Prepared but no row came: the code is taken before finalizing the statement.
        failure = sqlite3_errcode(db);
    }
    sqlite3_finalize(check);
    // A sound database answers "ok", which becomes the empty text.
    return finding == QLatin1String("ok") ? QString() : finding;
}

QString quickCheckFinding(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(
        QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString finding;
    if (rc == SQLITE_OK)
        finding = quickCheckOf(db, rc);
    // The code may come from opening or from the check; the message belongs to the connection, so
    // it is read before closing.
    if (rc != SQLITE_OK)
        finding = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return finding;
}

} // namespace quorvex
