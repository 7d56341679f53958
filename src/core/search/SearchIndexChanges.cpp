// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndexChanges.h"

#include "core/db/Database.h"
#include "core/search/DistinctValues.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/SearchIndexLayout.h"
#include "core/search/SearchIndexQuery.h"
#include "core/search/SearchIndexSource.h"

#include <sqlite3.h>

namespace quorvex {

namespace {

using Outcome = SearchIndexChanges::Outcome;

// Changes noted of one table between two commits, at most. A statement that changes more
// rows (an UPDATE of every row) would hold all their old values in temporary storage: the
// rest are not noted, and the table's index is emptied to be built again.
constexpr int MostNotedChanges = 10000;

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

// The temporary table, of one row, that counts the changes noted of a table.
QString countTable(const TableInfo& table)
{
    return QStringLiteral("search_%1_noted").arg(table.sqlName);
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

// Forgets what was noted of a table.
bool clearNotes(Database& db, const TableInfo& table)
{
    return db.exec(QStringLiteral("DELETE FROM temp.") + notesTable(table))
        && db.exec(QStringLiteral("UPDATE temp.%1 SET changes = 0").arg(countTable(table)));
}

// Empties the index of a table, within the caller's transaction, for the build to fill it
// again from the first row, as when it was new.
bool emptyTable(Database& db, const TableInfo& table)
{
    for (const SearchIndexPart& part : searchIndexParts(table))
        if (!db.exec(
                QStringLiteral("INSERT INTO search.%1(%1) VALUES('delete-all')").arg(part.name))
            || !db.exec(QStringLiteral("INSERT INTO search.%1(%1, rank) VALUES('automerge', 4)")
                            .arg(part.name)))
            return false;
    return db.exec(QStringLiteral("DELETE FROM search.") + ListOrderIndex::tableName(table))
        && DistinctValues::empty(db, table)
        && db.exec(QStringLiteral("UPDATE search.search_state SET rows = 0, highest = 0, "
                                  "sorted_to = 0, built_to = 0 WHERE tablename = ?"),
            {table.sqlName})
        && clearNotes(db, table);
}

// Copies the noted rows of one table into the index, within the caller's transaction: the
// old values leave the text index, then every noted row each part covers enters it as the
// database holds it now.
bool applyTable(Database& db, const TableInfo& table)
{
    const QString notes = QStringLiteral("temp.") + notesTable(table);
    Statement any
        = db.prepare(QStringLiteral("SELECT 1 FROM ") + notes + QStringLiteral(" LIMIT 1"));
    if (!any.next())
        return !any.failed();
    any = Statement();
    Statement state = db.prepare(
        QStringLiteral("SELECT sorted_to, built_to FROM search.search_state WHERE tablename = ?"),
        {table.sqlName});
    if (!state.next())
        return false; // every watched table has its state
    const QString sortedTo = state.text(0);
    const QString builtTo = state.text(1);
    state = Statement();
    const QString order = QStringLiteral("search.") + ListOrderIndex::tableName(table);
    const QString noted = QStringLiteral("record IN (SELECT record FROM ") + notes
        + QStringLiteral(") AND record <= ?");
    const qint64 before
        = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE listed IN (SELECT record FROM "
                                   "%2) AND listed <= ?")
                        .arg(order, notes),
                {sortedTo})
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
        || !db.exec(ListOrderIndex::copyRows(table, order, noted), {sortedTo}))
        return false;
    const qint64 after = db.changedRows();
    return db.exec(QStringLiteral("UPDATE search.search_state SET rows = rows + ?, highest = "
                                  "(SELECT ifnull(max(record), 0) FROM main.%1 WHERE record <= "
                                  "search_state.sorted_to) WHERE tablename = ?")
                       .arg(table.sqlName),
               {QString::number(after - before), table.sqlName})
        && clearNotes(db, table);
}

// Whether more changes of a table came than were noted.
bool overflowed(Database& db, const TableInfo& table)
{
    return db.scalar(QStringLiteral("SELECT changes FROM temp.") + countTable(table)).toLongLong()
        >= MostNotedChanges;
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
    const QString counted
        = QStringLiteral("UPDATE %1 SET changes = changes + 1;").arg(countTable(table));
    const QString belowLimit = QStringLiteral("(SELECT changes FROM %1) < %2")
                                   .arg(countTable(table))
                                   .arg(MostNotedChanges);
    const QString on = QStringLiteral(" ON main.") + table.sqlName;
    return db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1(record INTEGER PRIMARY KEY, "
                                  "existed INTEGER NOT NULL, %2)")
                       .arg(notes, searched.join(QStringLiteral(", "))))
        && db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1(changes INTEGER NOT NULL)")
                       .arg(countTable(table)))
        && db.exec(QStringLiteral("DELETE FROM temp.") + countTable(table))
        && db.exec(QStringLiteral("INSERT INTO temp.%1 VALUES(0)").arg(countTable(table)))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "insert")
            + QStringLiteral(" AFTER INSERT") + on + QStringLiteral(" WHEN ") + belowLimit
            + QStringLiteral(" BEGIN ") + added + counted + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "update")
            + QStringLiteral(" AFTER UPDATE OF record, ") + watched.join(QStringLiteral(", ")) + on
            + QStringLiteral(" WHEN ") + belowLimit + QStringLiteral(" AND (")
            + changes.join(QStringLiteral(" OR ")) + QStringLiteral(") BEGIN ") + left + added
            + counted + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "delete")
            + QStringLiteral(" AFTER DELETE") + on + QStringLiteral(" WHEN ") + belowLimit
            + QStringLiteral(" BEGIN ") + left + counted + QStringLiteral(" END"))
        && DistinctValues::watch(db, table, belowLimit);
}

void SearchIndexChanges::unwatchAll(Database& db)
{
    for (const TableInfo& table : tableCatalog()) {
        for (const char* change : {"insert", "update", "delete"})
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + triggerName(table, change));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + notesTable(table));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + countTable(table));
        DistinctValues::unwatch(db, table);
    }
}

Outcome SearchIndexChanges::applyNotedChanges(Database& db)
{
    if (SearchIndexSource::changedElsewhere(db))
        return Outcome::Failed;
    bool applied = false;
    bool emptied = false;
    {
        Transaction transaction(db);
        applied = transaction.isActive();
        for (const TableInfo& table : tableCatalog()) {
            if (!applied || !isWatched(db, table))
                continue;
            if (overflowed(db, table)) {
                emptied = true;
                applied = emptyTable(db, table);
            } else {
                applied = applyTable(db, table) && DistinctValues::applyNoted(db, table);
            }
        }
        applied = applied && SearchIndexSource::record(db) && transaction.commit();
    }
    // A failed commit leaves the transaction open.
    if (sqlite3_get_autocommit(db.handle()) == 0)
        db.exec(QStringLiteral("ROLLBACK"));
    if (!applied)
        return Outcome::Failed;
    return emptied ? Outcome::TableToBuild : Outcome::InStep;
}

} // namespace quorvex
