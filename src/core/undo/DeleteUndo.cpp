// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/DeleteUndo.h"

#include "core/db/Database.h"
#include "core/db/DoubleQuoted.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace quorvex {

namespace {

// Keeps copies of deleted rows in an attached side database and puts the newest one back on
// request. A delete first commits its copy and then removes the row; a restore rebuilds the row
// from the copy and drops the copy in the same transaction. Two tables share an entry number:
// deleted_records has a row for the deleted record, deleted_values a row for each of its columns.
// The SQL here names the schema undo literally, so attachStore has to succeed on the connection
// before the other helpers touch the store.
const QString StoreName = QStringLiteral("undo");

UndoResult failure(const QString& error)
{
    UndoResult result;
    result.error = error;
    return result;
}

// The undo store of the connection, attached and with its tables; false when the side file
// cannot be used.
bool attachStore(Database& db)
{
    if (db.path().isEmpty()) {
        db.noteError(QStringLiteral("the database has no file to keep deleted records beside"));
        return false;
    }
    const QString file = DeleteUndo::storeFileFor(db.path());
    // The list of databases shows whether undo is attached already, so repeated calls on one
    // connection attach it once.
    const QString attached = db.scalar(
        QStringLiteral("SELECT file FROM pragma_database_list WHERE name = ?"), {StoreName});
    if (attached.isEmpty()) {
        // An attached file opens with the connection's flags, which may not create files:
        // an empty file is an empty database.
        QFile side(file);
        if (!side.exists() && !side.open(QIODevice::WriteOnly)) {
            db.noteError(side.errorString());
            return false;
        }
        side.close();
        if (!db.exec(QStringLiteral("ATTACH DATABASE ? AS undo"), {file}))
            return false;
    }
    // AUTOINCREMENT never hands out a number again, so the highest entry is the latest delete even
    // after older ones are removed. The value column has no declared type, which keeps SQLite from
    // converting what is put into it.
    return db.exec(QStringLiteral(
               "CREATE TABLE IF NOT EXISTS undo.deleted_records(entry INTEGER PRIMARY KEY "
               "AUTOINCREMENT, tablename TEXT NOT NULL, record TEXT NOT NULL, summary TEXT NOT "
               "NULL, deletedat TEXT NOT NULL)"))
        && db.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS undo.deleted_values(entry INTEGER NOT NULL, position "
            "INTEGER NOT NULL, name TEXT NOT NULL, value, PRIMARY KEY(entry, position))"));
}

// The columns the stored table has now, in its own order.
QStringList storedColumns(Database& db, const TableInfo& table)
{
    // Read from the database and not from the TableInfo, so that a copy covers the columns the
    // file really has.
    QStringList names;
    Statement columns
        = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main') ORDER BY cid"),
            {table.sqlName});
    while (columns.next())
        names << columns.text(0);
    return names;
}

// Copies one record into the store as a new entry, with its values as stored.
bool keepCopy(Database& db, const TableInfo& table, const QString& record, const QString& summary,
    QString& entry)
{
    // The entry, its values and the trimming are committed together at the end; a return before
    // that leaves without a commit.
    Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    if (!db.exec(QStringLiteral("INSERT INTO undo.deleted_records(tablename, record, summary, "
                                "deletedat) VALUES(?, ?, ?, datetime('now'))"),
            {table.sqlName, record, summary}))
        return false;
    // Taken before the value rows are inserted, since those inserts change the last row id.
    entry = db.lastInsertRowId();
    const QStringList columns = storedColumns(db, table);
    for (int position = 0; position < columns.size(); ++position) {
        // The value goes from table to table inside SQLite and never through a QString, so
        // numbers, blobs and NULL keep their type. Names cannot be bound as parameters and are
        // therefore quoted into the statement.
        if (!db.exec(QStringLiteral("INSERT INTO undo.deleted_values(entry, position, name, "
                                    "value) SELECT ?, ?, ?, %1 FROM main.%2 WHERE record = ?")
                         .arg(doubleQuoted(columns[position]), doubleQuoted(table.sqlName)),
                {entry, QString::number(position), columns[position], record}))
            return false;
    }
    // Only the newest entries stay.
    const QString kept = QString::number(DeleteUndo::Kept);
    // Both statements keep the same set of entries. With Kept at 20 and entries 1 to 21 in the
    // store, entry 1 loses its values and then its record row.
    return db.exec(QStringLiteral("DELETE FROM undo.deleted_values WHERE entry NOT IN (SELECT "
                                  "entry FROM undo.deleted_records ORDER BY entry DESC LIMIT %1)")
                       .arg(kept))
        && db.exec(QStringLiteral("DELETE FROM undo.deleted_records WHERE entry NOT IN (SELECT "
                                  "entry FROM undo.deleted_records ORDER BY entry DESC LIMIT %1)")
                       .arg(kept))
        && transaction.commit();
}

// Whether the store's file is there but damaged: not a database, or failing its check. A
// store that cannot be written for another reason (no room, no permission) is not.
bool storeIsDamaged(const QString& file)
{
    // A store that does not exist is not damaged; the reason for the failure lies elsewhere.
    if (!QFileInfo(file).isFile())
        return false;
    // A connection of its own, read only, so the check neither depends on the attachment nor
    // changes the file.
    Database probe;
    if (!probe.open(file, Database::OpenMode::ReadOnly))
        return probe.lastOpenErrorCode() == SQLITE_NOTADB
            || probe.lastOpenErrorCode() == SQLITE_CORRUPT;
    return probe.scalar(QStringLiteral("PRAGMA quick_check")) != QLatin1String("ok");
}

// Moves a damaged store out of the way, kept beside it for whoever wants to look into it, so
// that deletes can go on keeping their copies in a new one.
bool setStoreAside(Database& db, const QString& file, const QString& aside)
{
    // The file has to be let go before it is renamed. The result is not looked at, because the
    // store may never have been attached.
    db.exec(QStringLiteral("DETACH DATABASE undo"));
    // QFile::rename does not overwrite, so a store set aside earlier is removed to make room.
    QFile::remove(aside);
    // A journal left under this name would be taken by SQLite as belonging to the new store.
    QFile::remove(file + QStringLiteral("-journal"));
    return QFile::rename(file, aside);
}

bool forgetEntry(Database& db, const QString& entry)
{
    return db.exec(QStringLiteral("DELETE FROM undo.deleted_values WHERE entry = ?"), {entry})
        && db.exec(QStringLiteral("DELETE FROM undo.deleted_records WHERE entry = ?"), {entry});
}

} // namespace

QString DeleteUndo::storeFileFor(const QString& databaseFile)
{
    // The suffix follows the whole name: "data.db" gives "data.db.undo".
    return databaseFile + QStringLiteral(".undo");
}

UndoResult deleteRecordKeepingCopy(
    Database& db, const TableInfo& table, const QString& record, const QString& summary)
{
    // Asking for the record first reports a missing table or record in the database's words.
    Statement present = db.prepare(
        QStringLiteral("SELECT count(*) FROM %1 WHERE record = ?").arg(table.sqlName), {record});
    if (!present.isValid() || !present.next())
        return failure(present.errorText());
    if (present.text(0) == QLatin1String("0"))
        return failure(QStringLiteral("This record no longer exists"));
    // Ends the read on the table before the store is attached and written.
    present = Statement();

    QString entry;
    QString note;
    bool kept = attachStore(db) && keepCopy(db, table, record, summary, entry);
    const QString store = DeleteUndo::storeFileFor(db.path());
    // Only damage leads to a second attempt, and to just one. A full disk or a missing permission
    // goes straight to the failure below, with the store left in place.
    if (!kept && storeIsDamaged(store)) {
        const QString aside = store + QStringLiteral(".damaged");
        if (setStoreAside(db, store, aside)) {
            note = QStringLiteral("The store of deleted records was damaged and is set aside as "
                                  "%1: records deleted before this one cannot be brought back")
                       .arg(aside);
            kept = attachStore(db) && keepCopy(db, table, record, summary, entry);
        }
    }
    if (!kept)
        return failure(QStringLiteral("The record was kept: its copy for undo could not be "
                                      "written (%1). Make room on the disk or let %2 be "
                                      "written, then delete again")
                           .arg(db.lastError(), store));
    // The copy is already committed here. If the program stops before the row is gone, both exist,
    // and a later restore finds the number taken and adds the row under a new one.
    if (!db.exec(
            QStringLiteral("DELETE FROM main.%1 WHERE record = ?").arg(doubleQuoted(table.sqlName)),
            {record})) {
        // Saved first, since the statements of forgetEntry can replace the last error.
        const QString error = db.lastError();
        forgetEntry(db, entry); // the record is still there
        return failure(error);
    }
    UndoResult result;
    result.ok = true;
    // Points at the caller's table, which has to outlive the result.
    result.table = &table;
    result.record = record;
    result.summary = summary;
    result.note = note;
    return result;
}

QString deletedMessage(const UndoResult& deleted)
{
    QString said = QStringLiteral("Deleted: %1 \u2014 Ctrl+Z brings it back").arg(deleted.summary);
    if (!deleted.note.isEmpty())
        said += QStringLiteral(". ") + deleted.note;
    return said;
}

bool hasDeletedRecord(Database& db)
{
    // Looks for the file first, because attachStore would create an empty store just to answer the
    // question.
    if (db.path().isEmpty() || !QFileInfo::exists(DeleteUndo::storeFileFor(db.path())))
        return false;
    return attachStore(db)
        && db.scalar(QStringLiteral("SELECT count(*) FROM undo.deleted_records"))
        != QLatin1String("0");
}

UndoResult restoreLastDeletedRecord(Database& db)
{
    // Besides the test, this call attaches the store that the queries below read.
    if (!hasDeletedRecord(db))
        return failure(QStringLiteral("Nothing to bring back"));
    Statement last = db.prepare(QStringLiteral("SELECT entry, tablename, record, summary FROM "
                                               "undo.deleted_records ORDER BY entry DESC LIMIT 1"));
    if (!last.next())
        return failure(last.errorText());
    const QString entry = last.text(0);
    const TableInfo* table = findTableBySqlName(last.text(1));
    UndoResult result;
    result.table = table;
    result.record = last.text(2);
    result.summary = last.text(3);
    last = Statement();
    if (!table) // only the program's own tables are ever written back
        return failure(QStringLiteral("Deleted rows of an unknown table cannot be brought back"));

    // The columns the table still has; the record number unless another record took it.
    const QStringList current = storedColumns(db, *table);
    // Decides whether the old number can be used again. If it is taken, the record column is left
    // out below and SQLite assigns a number.
    const bool taken = db.scalar(QStringLiteral("SELECT count(*) FROM main.%1 WHERE record = ?")
                                     .arg(doubleQuoted(table->sqlName)),
                           {result.record})
        != QLatin1String("0");
    QStringList names;
    Statement kept = db.prepare(
        QStringLiteral("SELECT name FROM undo.deleted_values WHERE entry = ? ORDER BY position"),
        {entry});
    while (kept.next()) {
        const QString name = kept.text(0);
        // A column dropped from the table since the delete is skipped; one added since is not in
        // the copy and gets its default.
        if (current.contains(name) && !(taken && name == QLatin1String("record")))
            names << name;
    }
    kept = Statement();

    QStringList columns;
    QStringList values;
    QStringList bound;
    // The three lists grow in step, so the bound texts match the placeholders in order. For entry
    // 7 with the columns first and last, the statement holds two subqueries and the bound list is
    // 7, first, 7, last.
    for (const QString& name : names) {
        columns << doubleQuoted(name);
        values << QStringLiteral(
            "(SELECT value FROM undo.deleted_values WHERE entry = ? AND name = ?)");
        bound << entry << name;
    }
    // Inserting the row and forgetting its copy succeed together, so one copy cannot be restored
    // twice.
    Transaction transaction(db);
    if (!transaction.isActive())
        return failure(db.lastError());
    if (!db.exec(QStringLiteral("INSERT INTO main.%1(%2) SELECT %3")
                     .arg(doubleQuoted(table->sqlName), columns.join(QLatin1Char(',')),
                         values.join(QLatin1Char(','))),
            bound))
        return failure(db.lastError());
    if (taken)
        result.record = db.lastInsertRowId();
    if (!forgetEntry(db, entry) || !transaction.commit())
        return failure(db.lastError());
    result.ok = true;
    result.renumbered = taken;
    return result;
}

bool forgetDeletedRecords(Database& db)
{
    // Without a store there is nothing to forget, which counts as success and creates no file.
    if (db.path().isEmpty() || !QFileInfo::exists(DeleteUndo::storeFileFor(db.path())))
        return true;
    return attachStore(db) && db.exec(QStringLiteral("DELETE FROM undo.deleted_values"))
        && db.exec(QStringLiteral("DELETE FROM undo.deleted_records"));
}

} // namespace quorvex
