// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/QuickCheck.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace quorvex {

QString quickCheckFinding(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(
        QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* check = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    QString finding;
    if (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
        // A finding may start with the line naming the schema ("*** in database main ***").
        const QString text
            = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1String("***"))) {
                finding = line;
                break;
            }
    } else {
        finding = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    sqlite3_finalize(check);
    sqlite3_close_v2(db);
    return finding == QLatin1String("ok") ? QString() : finding;
}

} // namespace quorvex
