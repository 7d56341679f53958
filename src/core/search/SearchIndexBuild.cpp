// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndexBuild.h"

#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/search/DistinctValues.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchIndexLayout.h"
#include "core/search/SearchIndexState.h"

#include <QFile>
#include <sqlite3.h>

namespace quorvex {

namespace {

using SearchIndexState::completeMark;

constexpr int LogPagesBeforeCheckpoint = 8192;

// The two parts of a table's index, built in this order: the sort keys of its list
// columns, then the text index.
enum class Phase
{
    Sorting,
    Text
};

// The column of search_state that tells how far a part is built.
QString markColumn(Phase phase)
{
    return phase == Phase::Sorting ? QStringLiteral("sorted_to") : QStringLiteral("built_to");
}

struct Pending
{
    const TableInfo* table = nullptr;
    Phase phase = Phase::Sorting;
    QString builtTo;
    bool failed = false;
};

// How far a part of a table's index is built; no row when it is complete (or not indexed).
Statement incompleteState(const Database& db, const TableInfo& table, Phase phase)
{
    return db.prepare(QStringLiteral("SELECT %1 FROM search.search_state WHERE tablename = ? AND "
                                     "%1 < ")
                          .arg(markColumn(phase))
            + completeMark(),
        {table.sqlName});
}

// The first part not complete: the sort keys of every table, in the catalog's order, come
// before any text, so that the list's orders are quick soon.
Pending firstPending(const Database& db)
{
    for (const Phase phase : {Phase::Sorting, Phase::Text})
        for (const TableInfo& table : tableCatalog()) {
            Statement state = incompleteState(db, table, phase);
            if (state.next())
                return {&table, phase, state.text(0)};
            if (state.failed())
                return {nullptr, phase, QString(), true};
        }
    return {};
}

// What a failed statement of a step means: the files were locked by another connection, or
// the step was stopped through the progress handler, so it can simply be tried again; or
// the side file cannot be written.
SearchIndex::StepResult failure(const Database& db)
{
    const int code = sqlite3_errcode(db.handle());
    return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_INTERRUPT
        ? SearchIndex::StepResult::Busy
        : SearchIndex::StepResult::Failed;
}

// Adds the sort keys and the distinct values of the rows from `from` to `to` within the
// step's transaction; they are the rows the side file's counts tell of.
bool sortRows(Database& db, const TableInfo& table, const QString& from, const QString& to)
{
    if (!db.exec(ListOrderIndex::copyRows(table,
                     QStringLiteral("search.") + ListOrderIndex::tableName(table),
                     QStringLiteral("record > ? AND record <= ?")),
            {from, to}))
        return false;
    // One row of sort keys for every row read.
    const QString sorted = QString::number(db.changedRows());
    return DistinctValues::addRows(db, table, from, to)
        && db.exec(QStringLiteral("UPDATE search.search_state SET rows = rows + ?, highest = ?, "
                                  "sorted_to = ? WHERE tablename = ?"),
            {sorted, to, to, table.sqlName});
}

// Adds the text of the rows from `from` to `to` within the step's transaction.
bool indexText(Database& db, const TableInfo& table, const QString& from, const QString& to)
{
    for (const SearchIndexPart& part : searchIndexParts(table))
        if (!db.exec(
                QStringLiteral("INSERT INTO search.%1(rowid, %2) SELECT record, %2 FROM main.%3 "
                               "WHERE record > ? AND record <= ?")
                    .arg(part.name, part.columns.join(QStringLiteral(", ")), table.sqlName),
                {from, to}))
            return false;
    return db.exec(
        QStringLiteral("UPDATE search.search_state SET built_to = ? WHERE tablename = ?"),
        {to, table.sqlName});
}

// Merges the segments the build wrote, a few thousand pages at a time, before the text
// index is complete: left apart, the last of them would be merged again with the small
// segments of the next saves. Whether there was anything left to merge; false in
// `merged` when a statement failed.
bool mergeSegments(Database& db, const TableInfo& table, bool& merged)
{
    constexpr int MergePages = 2000;
    bool worked = false;
    merged = true;
    for (const SearchIndexPart& part : searchIndexParts(table)) {
        const int before = sqlite3_total_changes(db.handle());
        if (!db.exec(QStringLiteral("INSERT INTO search.%1(%1, rank) VALUES('merge', -%2)")
                         .arg(part.name)
                         .arg(MergePages))) {
            merged = false;
            return false;
        }
        // A merge that found nothing to do changes nothing.
        worked = worked || sqlite3_total_changes(db.handle()) - before > 1;
    }
    return worked;
}

// Marks a part of a table's index complete: from now on every change reaches it.
bool completePart(Database& db, const TableInfo& table, Phase phase)
{
    if (!db.exec(QStringLiteral("UPDATE search.search_state SET %1 = ").arg(markColumn(phase))
                + completeMark() + QStringLiteral(" WHERE tablename = ?"),
            {table.sqlName}))
        return false;
    if (phase == Phase::Sorting)
        return true;
    // Each change then writes a small segment of its own; merging them a little at every
    // save (FTS5's automerge) would cost the save more than the index itself. They are
    // merged only once sixteen have gathered (its crisismerge), which is still cheap.
    for (const SearchIndexPart& part : searchIndexParts(table))
        if (!db.exec(QStringLiteral("INSERT INTO search.%1(%1, rank) VALUES('automerge', 0)")
                         .arg(part.name)))
            return false;
    return true;
}

// Adds the next rows of a part within the step's transaction.
SearchIndex::Step indexRows(Database& db, const Pending& pending, int rows)
{
    const TableInfo& table = *pending.table;
    Statement next = db.prepare(QStringLiteral("SELECT max(record), count(*) FROM (SELECT record "
                                               "FROM main.%1 WHERE record > ? ORDER BY record "
                                               "LIMIT %2)")
                                    .arg(table.sqlName)
                                    .arg(rows),
        {pending.builtTo});
    if (!next.next())
        return {failure(db), 0};
    const QString to = next.text(0);
    const qint64 count = next.text(1).toLongLong();
    next = Statement();
    if (to.isEmpty() && pending.phase == Phase::Text) {
        bool merged = true;
        if (mergeSegments(db, table, merged))
            return {SearchIndex::StepResult::Indexed, 0};
        if (!merged)
            return {failure(db), 0};
    }
    const bool done = to.isEmpty()
        ? completePart(db, table, pending.phase)
        : (pending.phase == Phase::Sorting ? sortRows(db, table, pending.builtTo, to)
                                           : indexText(db, table, pending.builtTo, to));
    if (!done)
        return {failure(db), 0};
    return {SearchIndex::StepResult::Indexed, to.isEmpty() ? 0 : count};
}

} // namespace

bool openSearchIndexBuilder(Database& db, const QString& databaseFile)
{
    if (!db.open(databaseFile, Database::OpenMode::ExistingOnly))
        return false;
    const QString file = SearchIndex::fileOf(db);
    if (file.isEmpty() || !QFile::exists(file)
        || !db.exec(QStringLiteral("ATTACH DATABASE ? AS search"), {file})) {
        db.close();
        return false;
    }
    QFile::remove(SearchIndex::discardedFileFor(file));
    sqlite3_busy_timeout(db.handle(), 0);
    if (configureSideFileWrites(db))
        return true;
    db.close();
    return false;
}

bool configureSideFileWrites(Database& db)
{
    // Each commit is whole after a crash (the side file keeps a write-ahead log); one lost to
    // a power cut shows as a source state that does not match, or a step built again. The
    // log is folded into the file after a few thousand pages, in one go.
    return db.exec(QStringLiteral("PRAGMA search.synchronous = NORMAL"))
        && db.exec(
            QStringLiteral("PRAGMA search.journal_size_limit = %1").arg(SearchIndex::LogSizeLimit))
        && db.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(LogPagesBeforeCheckpoint));
}

qint64 searchIndexRowsToBuild(Database& db)
{
    qint64 rows = 0;
    for (const Phase phase : {Phase::Sorting, Phase::Text})
        for (const TableInfo& table : tableCatalog()) {
            Statement state = incompleteState(db, table, phase);
            if (!state.next())
                continue;
            const QString builtTo = state.text(0);
            state = Statement();
            rows += db.scalar(QStringLiteral("SELECT count(*) FROM main.") + table.sqlName
                              + QStringLiteral(" WHERE record > ?"),
                          {builtTo})
                        .toLongLong();
        }
    return rows;
}

SearchIndex::Step buildSearchIndexStep(Database& db, int rows)
{
    // A deferred transaction: the database is only read, so a writer of it is held up only
    // while this step reads, and only the side file is written.
    if (!db.exec(QStringLiteral("BEGIN")))
        return {failure(db), 0};
    const Pending pending = firstPending(db);
    SearchIndex::Step step{SearchIndex::StepResult::Complete, 0};
    if (pending.failed)
        step.result = failure(db);
    else if (pending.table)
        step = indexRows(db, pending, rows);
    if (step.result != SearchIndex::StepResult::Busy
        && step.result != SearchIndex::StepResult::Failed && !db.exec(QStringLiteral("COMMIT")))
        step = {failure(db), 0};
    // A failed COMMIT leaves the transaction open: it must not keep its locks.
    if (sqlite3_get_autocommit(db.handle()) == 0)
        db.exec(QStringLiteral("ROLLBACK"));
    // The pages the merges freed leave the file, and the finished index goes from the
    // write-ahead log into the file itself, where searches read it fastest; a search still
    // reading keeps it for later checkpoints.
    if (step.result == SearchIndex::StepResult::Complete) {
        db.exec(QStringLiteral("PRAGMA search.incremental_vacuum"));
        db.exec(QStringLiteral("PRAGMA search.wal_checkpoint(TRUNCATE)"));
    }
    return step;
}

} // namespace quorvex
