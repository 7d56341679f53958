// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndexChanges.h"

#include "core/db/Database.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/SearchIndexLayout.h"
#include "core/search/SearchIndexQuery.h"
#include "core/search/SearchIndexSource.h"

#include <sqlite3.h>

namespace quorvex {

namespace {

// The temporary table that notes a table's changed rows: each row once, with the searched
// values it had before the first change since the side file was last brought in step
// (what the index holds of it), or `existed` 0 when it is new.
QString notesTable(const TableInfo& table)
{
    return QStringLiteral("search_%1_changed").arg(table.sqlName);
}

QString triggerName(const TableInfo& table, const char* change)
{
    return QStringLiteral("search_%1_%2").arg(table.sqlName, QLatin1String(change));
}

bool isWatched(const Database& db, const TableInfo& table)
{
    Statement st = db.prepare(
        QStringLiteral("SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?"),
        {notesTable(table)});
    return st.next();
}

QString prefixed(const char* row, const QStringList& columns)
{
    QStringList out;
    for (const QString& column : columns)
        out << QLatin1String(row) + QLatin1Char('.') + column;
    return out.join(QStringLiteral(", "));
}

// The columns whose change matters to the side file: the searched ones and those the list
// sorts by.
QStringList watchedColumns(const TableInfo& table)
{
    QStringList columns = searchIndexColumns(table);
    for (const QString& column : ListOrderIndex::sourceColumns(table))
        if (!columns.contains(column))
            columns << column;
    return columns;
}

// Copies the noted rows of one table into the index, within the caller's transaction: the
// old values leave the text index, then every noted row the index covers enters it and its
// sort keys as the database holds it now.
bool applyTable(Database& db, const TableInfo& table)
{
    const QString notes = QStringLiteral("temp.") + notesTable(table);
    Statement any
        = db.prepare(QStringLiteral("SELECT 1 FROM ") + notes + QStringLiteral(" LIMIT 1"));
    if (!any.next())
        return !any.failed();
    any = Statement();
    const QString builtTo
        = db.scalar(QStringLiteral("SELECT built_to FROM search.search_state WHERE tablename = ?"),
            {table.sqlName});
    if (builtTo.isEmpty())
        return false; // every watched table has its state
    const QString order = QStringLiteral("search.") + ListOrderIndex::tableName(table);
    const QString noted = QStringLiteral("record IN (SELECT record FROM ") + notes
        + QStringLiteral(") AND record <= ?");
    const qint64 before
        = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE listed IN (SELECT record FROM "
                                   "%2) AND listed <= ?")
                        .arg(order, notes),
                {builtTo})
              .toLongLong();
    for (const SearchIndexPart& part : searchIndexParts(table)) {
        const QString list = part.columns.join(QStringLiteral(", "));
        if (!db.exec(QStringLiteral("INSERT INTO search.%1(%1, rowid, %2) SELECT 'delete', "
                                    "record, %2 FROM %3 WHERE existed AND record <= ?")
                         .arg(part.name, list, notes),
                {builtTo})
            || !db.exec(QStringLiteral("INSERT INTO search.%1(rowid, %2) SELECT record, %2 FROM "
                                       "main.%3 WHERE ")
                            .arg(part.name, list, table.sqlName)
                    + noted,
                {builtTo}))
            return false;
    }
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE listed IN (SELECT record FROM %2)")
                     .arg(order, notes))
        || !db.exec(ListOrderIndex::copyRows(table, order, noted), {builtTo}))
        return false;
    const qint64 after = db.changedRows();
    return db.exec(QStringLiteral("UPDATE search.search_state SET rows = rows + ?, highest = "
                                  "(SELECT ifnull(max(record), 0) FROM main.%1 WHERE record <= "
                                  "search_state.built_to) WHERE tablename = ?")
                       .arg(table.sqlName),
               {QString::number(after - before), table.sqlName})
        && db.exec(QStringLiteral("DELETE FROM ") + notes);
}

} // namespace

bool SearchIndexChanges::watch(Database& db, const TableInfo& table)
{
    const QStringList searched = searchIndexColumns(table);
    const QStringList watched = watchedColumns(table);
    QStringList changes{QStringLiteral("old.record IS NOT new.record")};
    for (const QString& column : watched)
        changes << QStringLiteral("old.%1 IS NOT new.%1").arg(column);
    // A trigger cannot name the database of a table it writes to: the notes are found in
    // the temporary database, which is searched first.
    const QString notes = notesTable(table);
    const QString added
        = QStringLiteral("INSERT OR IGNORE INTO %1(record, existed) VALUES(new.record, 0);")
              .arg(notes);
    const QString left
        = QStringLiteral("INSERT OR IGNORE INTO %1(record, existed, %2) VALUES(old.record, 1, %3);")
              .arg(notes, searched.join(QStringLiteral(", ")), prefixed("old", searched));
    const QString on = QStringLiteral(" ON main.") + table.sqlName;
    return db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1(record INTEGER PRIMARY KEY, "
                                  "existed INTEGER NOT NULL, %2)")
                       .arg(notes, searched.join(QStringLiteral(", "))))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "insert")
            + QStringLiteral(" AFTER INSERT") + on + QStringLiteral(" BEGIN ") + added
            + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "update")
            + QStringLiteral(" AFTER UPDATE OF record, ") + watched.join(QStringLiteral(", ")) + on
            + QStringLiteral(" WHEN ") + changes.join(QStringLiteral(" OR "))
            + QStringLiteral(" BEGIN ") + left + added + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "delete")
            + QStringLiteral(" AFTER DELETE") + on + QStringLiteral(" BEGIN ") + left
            + QStringLiteral(" END"));
}

void SearchIndexChanges::unwatchAll(Database& db)
{
    for (const TableInfo& table : tableCatalog()) {
        for (const char* change : {"insert", "update", "delete"})
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + triggerName(table, change));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + notesTable(table));
    }
}

bool SearchIndexChanges::applyNotedChanges(Database& db)
{
    if (SearchIndexSource::changedElsewhere(db))
        return false;
    bool applied = false;
    {
        Transaction transaction(db);
        applied = transaction.isActive();
        for (const TableInfo& table : tableCatalog())
            applied = applied && (!isWatched(db, table) || applyTable(db, table));
        applied = applied && SearchIndexSource::record(db) && transaction.commit();
    }
    // A failed commit leaves the transaction open.
    if (sqlite3_get_autocommit(db.handle()) == 0)
        db.exec(QStringLiteral("ROLLBACK"));
    return applied;
}

} // namespace quorvex
