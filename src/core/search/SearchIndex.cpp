// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndex.h"

#include "core/db/Database.h"
#include "core/search/DistinctValues.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/SearchIndexBuild.h"
#include "core/search/SearchIndexChanges.h"
#include "core/search/SearchIndexLayout.h"
#include "core/search/SearchIndexQuery.h"
#include "core/search/SearchIndexSource.h"
#include "core/search/SearchIndexState.h"

#include <QFile>
#include <atomic>
#include <sqlite3.h>

namespace quorvex {

namespace {

using SearchIndexState::completeMark;

// Raised whenever the layout of the side file changes: an older file is then built anew.
constexpr int FormatVersion = 8;
// Rows copied into the index between two progress reports.
constexpr int RowsPerStep = 2000;

const QString Schema = QStringLiteral("search");

std::atomic<unsigned> sideFilesReplaced{0};

bool isAttached(const Database& db)
{
    Statement st
        = db.prepare(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = ?"), {Schema});
    return st.next();
}

// A side file made anew may be gigabytes, which take a while to delete: it is moved aside
// at once, and deleted once the index is built (see removeDiscardedSideFile).
void removeSideFile(const QString& file)
{
    ++sideFilesReplaced;
    const QString discarded = SearchIndex::discardedFileFor(file);
    QFile::remove(discarded);
    if (!QFile::rename(file, discarded))
        QFile::remove(file);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// True when the attached side file can be read and has this program's layout.
bool isReadableIndex(Database& db)
{
    Statement version = db.prepare(QStringLiteral("PRAGMA search.user_version"));
    if (!version.next() || version.text(0).toInt() != FormatVersion)
        return false;
    version = Statement();
    Statement state = db.prepare(QStringLiteral("SELECT count(*) FROM search.search_state UNION "
                                                "ALL SELECT count(*) FROM search.search_source"));
    return state.next() && state.next();
}

// Attaches the side file; a writer makes it (and its layout) when there is none. The side
// file keeps a write-ahead log: a process killed or a power cut at any moment leaves it
// whole, as of one of its commits, and what it matches is told by its source state.
bool attachFile(Database& db, const QString& file, bool readOnly)
{
    if (!readOnly && !QFile::exists(file)) {
        // An attached file opens with the connection's flags, which may not create files:
        // an empty file is an empty database.
        QFile side(file);
        if (!side.open(QIODevice::WriteOnly))
            return false;
        ++sideFilesReplaced;
    }
    if (!db.exec(QStringLiteral("ATTACH DATABASE ? AS search"), {file}))
        return false;
    if (readOnly || isReadableIndex(db))
        return true;
    Statement objects = db.prepare(QStringLiteral("SELECT count(*) FROM search.sqlite_master"));
    const bool empty = objects.next() && objects.text(0) == QLatin1String("0");
    objects = Statement();
    return empty && db.exec(QStringLiteral("PRAGMA search.auto_vacuum = INCREMENTAL"))
        && db.scalar(QStringLiteral("PRAGMA search.journal_mode = WAL")) == QLatin1String("wal")
        && db.exec(
            QStringLiteral("CREATE TABLE search.search_state(tablename TEXT PRIMARY KEY, "
                           "columns TEXT NOT NULL, rows INTEGER NOT NULL, highest INTEGER "
                           "NOT NULL, sorted_to INTEGER NOT NULL, built_to INTEGER NOT NULL)"))
        && db.exec(SearchIndexSource::createStatement())
        && db.exec(QStringLiteral("PRAGMA search.user_version = %1").arg(FormatVersion));
}

// "(?, ?, …)" with `count` parameters.
QString parameterList(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Only a table whose record number is its rowid and that has every searched column and every
// column its list sorts by can be indexed, and only while the database has no table of the
// index's names; any other table (in a database made elsewhere) is searched by scanning.
// The tables the side file keeps of a table.
QStringList sideTablesOf(const TableInfo& table)
{
    return searchIndexTables(table)
        << ListOrderIndex::tableName(table) << DistinctValues::tableName(table);
}

bool isIndexable(const Database& db, const TableInfo& table)
{
    Statement info = db.prepare(
        QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?, 'main')"),
        {table.sqlName});
    QStringList names;
    bool recordIsRowid = false;
    int keyColumns = 0;
    while (info.next()) {
        names << info.text(0);
        if (info.text(2) != QLatin1String("0")) {
            ++keyColumns;
            recordIsRowid = info.text(0) == QLatin1String("record")
                && info.text(1) == QLatin1String("INTEGER");
        }
    }
    if (!recordIsRowid || keyColumns != 1)
        return false;
    info = Statement();
    QStringList sideTables = sideTablesOf(table);
    sideTables << QStringLiteral("search_state");
    const QString named = QStringLiteral(" WHERE name IN ") + parameterList(sideTables.size());
    Statement clash = db.prepare(QStringLiteral("SELECT 1 FROM main.sqlite_master") + named
            + QStringLiteral(" UNION ALL SELECT 1 FROM temp.sqlite_master") + named,
        sideTables + sideTables);
    if (clash.next())
        return false;
    for (const QStringList& needed : {searchIndexColumns(table),
             ListOrderIndex::sourceColumns(table), DistinctValues::columns(table.id)})
        for (const QString& column : needed)
            if (!names.contains(column))
                return false;
    return true;
}

struct TableCount
{
    qint64 rows = 0;
    QString highest;
};

// The rows up to a record number. A complete index counts the whole table, which SQLite
// counts through its smallest index.
TableCount countRows(const Database& db, const TableInfo& table, const QString& upTo)
{
    const QString where = upTo == completeMark() ? QString() : QStringLiteral(" WHERE record <= ?");
    Statement st = db.prepare(QStringLiteral("SELECT count(*), ifnull(max(record), 0) FROM main.")
            + table.sqlName + where,
        where.isEmpty() ? QStringList() : QStringList{upTo});
    if (!st.next())
        return {};
    return {st.text(0).toLongLong(), st.text(1)};
}

// What the side file holds of a table: its searched columns and its list's sort keys. A
// table whose layout changed is indexed anew.
QString layoutOf(const TableInfo& table)
{
    return searchIndexLayout(table) + QLatin1Char('|') + ListOrderIndex::layout(table)
        + QLatin1Char('|') + DistinctValues::layout(table);
}

// Whether the index of a table holds exactly the table's rows up to where it was built, as
// far as counts can tell.
bool isInStep(const Database& db, const TableInfo& table)
{
    Statement state = db.prepare(QStringLiteral("SELECT columns, rows, highest, sorted_to FROM "
                                                "search.search_state WHERE tablename = ?"),
        {table.sqlName});
    if (!state.next() || state.text(0) != layoutOf(table))
        return false;
    const TableCount count = countRows(db, table, state.text(3));
    if (state.text(1).toLongLong() != count.rows || state.text(2) != count.highest)
        return false;
    state = Statement();
    const QStringList tables = sideTablesOf(table);
    Statement present
        = db.prepare(QStringLiteral("SELECT count(*) FROM search.sqlite_master WHERE name IN ")
                + parameterList(tables.size()),
            tables);
    return present.next() && present.text(0).toLongLong() == tables.size();
}

// Takes a table out of the side file.
bool dropTable(Database& db, const TableInfo& table)
{
    const QStringList tables = sideTablesOf(table);
    if (!db.exec(
            QStringLiteral("DELETE FROM search.search_state WHERE tablename = ?"), {table.sqlName}))
        return false;
    for (const QString& name : tables)
        if (!db.exec(QStringLiteral("DROP TABLE IF EXISTS search.") + name))
            return false;
    return true;
}

// Gives a table an empty index, to be filled by buildSearchIndexStep.
bool resetTable(Database& db, const TableInfo& table)
{
    Transaction transaction(db);
    if (!transaction.isActive() || !dropTable(db, table))
        return false;
    QStringList statements;
    for (const SearchIndexPart& part : searchIndexParts(table))
        statements << createIndexPartStatement(part) << indexPartSettings(part);
    statements << ListOrderIndex::createStatements(table) << DistinctValues::createStatement(table);
    for (const QString& statement : statements)
        if (!db.exec(statement))
            return false;
    return db.exec(QStringLiteral("INSERT INTO search.search_state(tablename, columns, rows, "
                                  "highest, sorted_to, built_to) VALUES(?, ?, 0, 0, 0, 0)"),
               {table.sqlName, layoutOf(table)})
        && transaction.commit();
}

// Builds what is missing on this connection, with progress.
bool buildNow(Database& db, const SearchIndex::Progress& progress)
{
    const qint64 total = searchIndexRowsToBuild(db);
    qint64 done = 0;
    for (;;) {
        const SearchIndex::Step step = buildSearchIndexStep(db, RowsPerStep);
        switch (step.result) {
        case SearchIndex::StepResult::Indexed:
            done += step.rows;
            if (progress)
                progress(done, total);
            break;
        case SearchIndex::StepResult::Complete:
            return true;
        case SearchIndex::StepResult::Busy:
        case SearchIndex::StepResult::Failed:
            return false;
        }
    }
}

// Empties the index of every table that is out of step, starts noting this connection's
// changes and, unless that is left for later, builds what is missing. False, to have the
// side file made anew, when it was kept in step with another state of the database.
bool attachForWriting(Database& db, const SearchIndex::Progress& progress, SearchIndex::Build build)
{
    if (!configureSideFileWrites(db))
        return false;
    const bool anyTable = db.scalar(QStringLiteral("SELECT count(*) FROM search.search_state"))
        != QLatin1String("0");
    if (anyTable && !SearchIndexSource::matches(db))
        return false;
    for (const TableInfo& table : tableCatalog()) {
        if (!isIndexable(db, table)) {
            // Searches of this table scan; nothing of it stays behind.
            if (!dropTable(db, table))
                return false;
            continue;
        }
        if ((!isInStep(db, table) && !resetTable(db, table))
            || !SearchIndexChanges::watch(db, table))
            return false;
    }
    Transaction transaction(db);
    if (!transaction.isActive() || !SearchIndexSource::record(db) || !transaction.commit())
        return false;
    SearchIndexSource::remember(db);
    return build == SearchIndex::Build::Later || buildNow(db, progress);
}

// From now on every commit of the connection is followed by bringing the side file in step
// with it; whatever goes wrong there only sets the side file aside.
void keepInStep(Database& db, const SearchIndex::Lost& lost)
{
    Database* connection = &db;
    auto giveUp = [connection, lost] {
        setSearchIndexAside(*connection);
        if (lost)
            lost();
    };
    db.setAfterCommit([connection, giveUp, lost] {
        switch (SearchIndexChanges::applyNotedChanges(*connection)) {
        case SearchIndexChanges::Outcome::InStep:
            break;
        case SearchIndexChanges::Outcome::TableToBuild:
            if (lost)
                lost();
            break;
        case SearchIndexChanges::Outcome::Failed:
            giveUp();
            break;
        }
    });
    // A side file that can no longer be read keeps a transaction from beginning at all.
    db.setOnBeginFailure([connection, giveUp] {
        if (!isAttached(*connection))
            return false;
        giveUp();
        return true;
    });
}

} // namespace

QString SearchIndex::fileFor(const QString& databaseFile)
{
    return databaseFile + QStringLiteral(".search");
}

QString SearchIndex::discardedFileFor(const QString& sideFile)
{
    return sideFile + QStringLiteral(".old");
}

QString SearchIndex::fileOf(const Database& db)
{
    const QString databaseFile = QFile::decodeName(sqlite3_db_filename(db.handle(), "main"));
    return databaseFile.isEmpty() ? QString() : fileFor(databaseFile);
}

bool isSearchIndexAttached(const Database& db)
{
    return isAttached(db);
}

unsigned SearchIndex::replacements()
{
    return sideFilesReplaced.load();
}

void setSearchIndexAside(Database& db)
{
    const QString file = SearchIndex::fileOf(db);
    detachSearchIndex(db);
    if (!file.isEmpty())
        removeSideFile(file);
}

void detachSearchIndex(Database& db)
{
    db.setAfterCommit({});
    db.setOnBeginFailure({});
    SearchIndexChanges::unwatchAll(db);
    SearchIndexSource::forget(db);
    if (isAttached(db))
        db.exec(QStringLiteral("DETACH DATABASE search"));
}

bool attachSearchIndex(Database& db, const SearchIndex::Progress& progress,
    SearchIndex::Build build, const SearchIndex::Lost& lost)
{
    detachSearchIndex(db);
    if (!db.isOpen())
        return false;
    const QString file = SearchIndex::fileOf(db);
    if (file.isEmpty())
        return false;
    const bool readOnly = sqlite3_db_readonly(db.handle(), "main") == 1;
    if (readOnly) {
        if (QFile::exists(file) && attachFile(db, file, true) && isReadableIndex(db))
            return true;
        detachSearchIndex(db);
        return false;
    }
    if (build == SearchIndex::Build::FromScratch)
        removeSideFile(file);
    // A damaged or foreign side file is made anew once; if that fails too, searches scan.
    bool attached = attachFile(db, file, false) && attachForWriting(db, progress, build);
    if (!attached) {
        detachSearchIndex(db);
        removeSideFile(file);
        attached = attachFile(db, file, false) && attachForWriting(db, progress, build);
    }
    if (attached)
        keepInStep(db, lost);
    else
        detachSearchIndex(db);
    if (build != SearchIndex::Build::Later)
        QFile::remove(SearchIndex::discardedFileFor(file));
    return attached;
}

SearchIndexUse searchIndexUseFor(const Database& db, const TableInfo& table)
{
    Statement state = db.prepare(
        QStringLiteral("SELECT built_to = %1, sorted_to = %1 FROM search.search_state WHERE "
                       "tablename = ?")
            .arg(completeMark()),
        {table.sqlName});
    if (!state.next())
        return SearchIndexUse::Scan;
    if (state.text(0) == QLatin1String("1"))
        return SearchIndexUse::Indexed;
    return state.text(1) == QLatin1String("1") ? SearchIndexUse::Sorted : SearchIndexUse::Scan;
}

} // namespace quorvex
