// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/BackupCheck.h"

#include "core/backup/PictureReferences.h"
#include "core/backup/PicturesBackup.h"
#include "core/backup/TarArchive.h"
#include "core/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

namespace quorvex {

namespace {

// A read-only connection opened here and closed whatever happened.
struct ReadOnlyConnection
{
    // Stays null until the open call fills it, and closing null does nothing. SQLite usually hands
    // out a handle even when opening fails, and that one has to be closed too.
    sqlite3* db = nullptr;
    ~ReadOnlyConnection() { sqlite3_close_v2(db); }
};

// The rows of a one-column query as texts; false with the reason in `error`.
bool column(sqlite3* db, const QByteArray& sql, QStringList& values, QString& error)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        // The loop ends on the first result that is not a row: SQLITE_DONE after the last one,
        // otherwise an error. An empty result is therefore a success, while rows read before an
        // error stay in `values`.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    // A failed prepare leaves the statement null, which finalize accepts, so both outcomes share
    // this path.
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE)
        return true;
    error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

// SQL cannot bind a table name as a parameter, so it is put in double quotes with inner quotes
// doubled: a"b becomes "a""b".
QByteArray quotedIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return (QLatin1Char('"') + quoted + QLatin1Char('"')).toUtf8();
}

} // namespace

// Runs from the cheapest requirement to the most detailed: the file, its integrity, the tables,
// then the pictures. A step that the later ones depend on ends the check when it fails; missing
// pictures are collected instead, so one run lists them all.
BackupCheckReport CheckBackup(const QString& backupFile)
{
    BackupCheckReport report;
    // Marks the report as failed and returns a copy of it. `return fail(...)` stops the check,
    // while a bare call adds a line and lets it go on.
    const auto fail = [&report](const QString& line) {
        report.ok = false;
        report.lines << line;
        return report;
    };
    if (!QFileInfo(backupFile).isFile())
        return fail(QStringLiteral("%1: there is no such file").arg(backupFile));

    ReadOnlyConnection connection;
    const int rc = sqlite3_open_v2(
        QFile::encodeName(backupFile).constData(), &connection.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        return fail(QStringLiteral("%1: %2").arg(
            backupFile, describeSqliteFailure(rc, QString::fromUtf8(sqlite3_errstr(rc)))));
    sqlite3* db = connection.db;

    QStringList findings;
    QString error;
    if (!column(db, "PRAGMA integrity_check", findings, error))
        return fail(QStringLiteral("integrity check: ") + error);
    // A sound database gives exactly one row, "ok"; otherwise each row describes a problem. Those
    // are all reported before stopping, as counts from a damaged file would mean little.
    if (findings != QStringList{QStringLiteral("ok")}) {
        for (const QString& finding : findings)
            fail(QStringLiteral("integrity check: ") + finding);
        return report;
    }
    report.lines << QStringLiteral("integrity check: ok");

    QStringList tables;
    if (!column(db,
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
            "ORDER BY name",
            tables, error))
        return fail(QStringLiteral("tables: ") + error);
    for (const QString& table : tables) {
        QStringList count;
        if (!column(db, "SELECT count(*) FROM " + quotedIdentifier(table), count, error))
            return fail(table + QLatin1String(": ") + error);
        report.lines << QStringLiteral("%1: %2 rows").arg(table, count.value(0));
    }

    // Every picture a record names, as its path in the archive.
    QStringList named;
    for (const PictureReference& reference : pictureReferences()) {
        // A database without this table is not at fault; querying it would end the whole check
        // with an error.
        if (!tables.contains(QLatin1String(reference.table)))
            continue;
        QStringList names;
        // The comparison with '' also drops NULL, since NULL <> '' is not true in SQL. The names
        // come from the constant table in PictureReferences.h, so they need no quoting.
        const QByteArray sql = QByteArrayLiteral("SELECT DISTINCT ") + reference.column + " FROM "
            + reference.table + " WHERE " + reference.column + " <> ''";
        if (!column(db, sql, names, error))
            return fail(QLatin1String(reference.table) + QLatin1String(": ") + error);
        // A book with the picture cover.jpg gives "Pictures/Book/cover.jpg", the form
        // BackupPictures stores. The comparison further down is exact, including upper and lower
        // case.
        for (const QString& name : names)
            named << QStringLiteral("Pictures/") + QLatin1String(reference.folder)
                    + QLatin1Char('/') + name;
    }

    const QString archivePath = picturesArchiveFor(backupFile);
    QFile archive(archivePath);
    if (!archive.exists()) {
        report.lines << QStringLiteral(
            "no pictures archive (%1): a database-only backup; the records name %2 pictures")
                            .arg(archivePath)
                            .arg(named.size());
        return report;
    }
    if (!archive.open(QIODevice::ReadOnly))
        return fail(archivePath + QLatin1String(": ") + archive.errorString());
    const QList<TarEntry> entries = ReadTarEntries(archive, error);
    // ReadTarEntries sets `error` only on failure, and each earlier failure has already returned,
    // so the text is still empty here after a good read.
    if (!error.isEmpty())
        return fail(archivePath + QLatin1String(": ") + error);
    QSet<QString> archived;
    for (const TarEntry& entry : entries)
        archived.insert(entry.name);
    int missing = 0;
    for (const QString& path : named) {
        if (!archived.contains(path)) {
            fail(QStringLiteral("missing picture: ") + path);
            ++missing;
        }
    }
    // The first number counts each file in the archive, also those that no record names, so the
    // three need not add up: 10 archived, 8 named and 1 missing is possible.
    report.lines << QStringLiteral("pictures: %1 archived, %2 named by records, %3 missing")
                        .arg(entries.size())
                        .arg(named.size())
                        .arg(missing);
    return report;
}

} // namespace quorvex
