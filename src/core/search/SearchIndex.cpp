#include "search/SearchIndex.h"

#include "db/Database.h"
#include "search/ListOrderIndex.h"
#include "search/SearchIndexBuild.h"
#include "search/SearchIndexQuery.h"
#include "search/SearchIndexState.h"

#include <QFile>
#include <sqlite3.h>

namespace quorvex {

namespace {

using SearchIndexState::completeMark;

// Raised whenever the layout of the side file changes: an older file is then built anew.
constexpr int FormatVersion = 4;
// Rows copied into the index between two progress reports.
constexpr int RowsPerStep = 2000;

const QString Schema = QStringLiteral("search");

bool isAttached(const Database& db)
{
    Statement st
        = db.prepare(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = ?"), {Schema});
    return st.next();
}

QString triggerName(const TableInfo& table, const char* change)
{
    return QStringLiteral("search_%1_%2").arg(table.sqlName, QLatin1String(change));
}

void dropTriggers(Database& db)
{
    for (const TableInfo& table : tableCatalog())
        for (const char* change : {"insert", "update", "delete", "order_update"})
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + triggerName(table, change));
}

// A side file made anew may be gigabytes, which take a while to delete: it is moved aside
// at once, and deleted once the index is built (see removeDiscardedSideFile).
void removeSideFile(const QString& file)
{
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
                                                "ALL SELECT open FROM search.search_writer"));
    return state.next() && state.next();
}

bool isWal(Database& db)
{
    return db.scalar(QStringLiteral("PRAGMA search.journal_mode")) == QLatin1String("wal");
}

// The side file is written without waiting for the disk, and its rollback journal is kept in
// memory, so that a save costs hardly more than without the index. The price: after a crash
// or a power cut the side file may not match the database. A writer therefore marks the file
// open, durably, before its first change, and closed once all it wrote is on the disk; a file
// found open was left by a writer that never finished, and is made anew.
bool markWriter(Database& db, bool open)
{
    const bool wal = isWal(db);
    if ((!wal && !db.exec(QStringLiteral("PRAGMA search.journal_mode = DELETE")))
        || !db.exec(QStringLiteral("PRAGMA search.synchronous = FULL"))
        || !db.exec(QStringLiteral("UPDATE search.search_writer SET open = ?"),
            {open ? QStringLiteral("1") : QStringLiteral("0")}))
        return false;
    return !open || writeWithoutWaiting(db);
}

// Attaches the side file; a writer makes it (and its layout) when there is none.
bool attachFile(Database& db, const QString& file, bool readOnly)
{
    if (!readOnly && !QFile::exists(file)) {
        // An attached file opens with the connection's flags, which may not create files:
        // an empty file is an empty database.
        QFile side(file);
        if (!side.open(QIODevice::WriteOnly))
            return false;
    }
    if (!db.exec(QStringLiteral("ATTACH DATABASE ? AS search"), {file}))
        return false;
    if (readOnly || isReadableIndex(db))
        return true;
    Statement objects = db.prepare(QStringLiteral("SELECT count(*) FROM search.sqlite_master"));
    const bool empty = objects.next() && objects.text(0) == QLatin1String("0");
    objects = Statement();
    return empty
        && db.exec(QStringLiteral("CREATE TABLE search.search_state(tablename TEXT PRIMARY KEY, "
                                  "columns TEXT NOT NULL, rows INTEGER NOT NULL, highest INTEGER "
                                  "NOT NULL, built_to INTEGER NOT NULL)"))
        && db.exec(QStringLiteral("CREATE TABLE search.search_writer(open INTEGER NOT NULL)"))
        && db.exec(QStringLiteral("INSERT INTO search.search_writer VALUES(0)"))
        && db.exec(QStringLiteral("PRAGMA search.user_version = %1").arg(FormatVersion));
}

// Only a table whose record number is its rowid and that has every searched column and every
// column its list sorts by can be indexed, and only while the database has no table of the
// index's names; any other table (in a database made elsewhere) is searched by scanning.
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
    const QString sideTables = QStringLiteral("(?, ?, 'search_state')");
    Statement clash
        = db.prepare(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name IN ") + sideTables
                + QStringLiteral(" UNION ALL SELECT 1 FROM temp.sqlite_master WHERE name IN ")
                + sideTables,
            {searchIndexTable(table), ListOrderIndex::tableName(table), searchIndexTable(table),
                ListOrderIndex::tableName(table)});
    if (clash.next())
        return false;
    for (const QStringList& needed :
        {searchIndexColumns(table), ListOrderIndex::sourceColumns(table)})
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
    return searchIndexColumns(table).join(QLatin1Char(',')) + QLatin1Char('|')
        + ListOrderIndex::layout(table);
}

// Whether the index of a table holds exactly the table's rows up to where it was built, as
// far as counts can tell.
bool isInStep(const Database& db, const TableInfo& table)
{
    Statement state = db.prepare(QStringLiteral("SELECT columns, rows, highest, built_to FROM "
                                                "search.search_state WHERE tablename = ?"),
        {table.sqlName});
    if (!state.next() || state.text(0) != layoutOf(table))
        return false;
    const TableCount count = countRows(db, table, state.text(3));
    if (state.text(1).toLongLong() != count.rows || state.text(2) != count.highest)
        return false;
    state = Statement();
    Statement present = db.prepare(
        QStringLiteral("SELECT count(*) FROM search.sqlite_master WHERE name IN (?, ?)"),
        {searchIndexTable(table), ListOrderIndex::tableName(table)});
    return present.next() && present.text(0) == QLatin1String("2");
}

// Takes a table out of the side file.
bool dropTable(Database& db, const TableInfo& table)
{
    return db.exec(QStringLiteral("DELETE FROM search.search_state WHERE tablename = ?"),
               {table.sqlName})
        && db.exec(QStringLiteral("DROP TABLE IF EXISTS search.") + searchIndexTable(table))
        && db.exec(
            QStringLiteral("DROP TABLE IF EXISTS search.") + ListOrderIndex::tableName(table));
}

// Gives a table an empty index, to be filled by buildSearchIndexStep.
bool resetTable(Database& db, const TableInfo& table)
{
    const QStringList columns = searchIndexColumns(table);
    const QString index = QStringLiteral("search.") + searchIndexTable(table);
    Transaction transaction(db);
    if (!transaction.isActive() || !dropTable(db, table)
        || !db.exec(QStringLiteral(
            "CREATE VIRTUAL TABLE %1 USING fts5(%2, content='', columnsize=0, tokenize='trigram')")
                        .arg(index, columns.join(QStringLiteral(", ")))))
        return false;
    for (const QString& statement : ListOrderIndex::createStatements(table))
        if (!db.exec(statement))
            return false;
    return db.exec(QStringLiteral("INSERT INTO search.search_state(tablename, columns, rows, "
                                  "highest, built_to) VALUES(?, ?, 0, 0, 0)"),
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

// The WHEN of an update trigger that only acts when one of `columns` changed: a form saves
// every column of its record, most of them as they were.
QString changedAny(const QStringList& columns)
{
    QStringList changes{QStringLiteral("old.record IS NOT new.record")};
    for (const QString& column : columns)
        changes << QStringLiteral("old.%1 IS NOT new.%1").arg(column);
    return changes.join(QStringLiteral(" OR "));
}

// Keeps the index of a table in step with every change of this connection: the old values
// leave the index and the new ones enter it in the same statement as the change, and so do
// the row's sort keys, for the rows up to where the index is built. Rows above it are read by the
// build when it gets there, with whatever values they have then.
bool createTriggers(Database& db, const TableInfo& table)
{
    const QStringList columns = searchIndexColumns(table);
    const QString index = searchIndexTable(table);
    // A trigger cannot name the database of the tables it writes to: these names reach the
    // side file because the database itself has no table of that name (isIndexable).
    const QString builtTo
        = QStringLiteral("(SELECT built_to FROM search_state WHERE tablename = '%1')")
              .arg(table.sqlName);
    auto indexed = [&](const char* row) {
        return QStringLiteral("(%1.record <= %2)").arg(QLatin1String(row), builtTo);
    };
    auto values = [&](const char* row) {
        QStringList out{QLatin1String(row) + QStringLiteral(".record")};
        for (const QString& column : columns)
            out << QLatin1String(row) + QLatin1Char('.') + column;
        return out.join(QStringLiteral(", "));
    };
    const QString list = QStringLiteral("rowid, ") + columns.join(QStringLiteral(", "));
    const QString add = QStringLiteral("INSERT INTO %1(%2) SELECT %3 WHERE %4;")
                            .arg(index, list, values("new"), indexed("new"));
    const QString remove = QStringLiteral("INSERT INTO %1(%1, %2) SELECT 'delete', %3 WHERE %4;")
                               .arg(index, list, values("old"), indexed("old"));
    const QString state = QStringLiteral(
        "UPDATE search_state SET rows = rows + %1, highest = (SELECT ifnull(max(record), 0) "
        "FROM main.%2 WHERE record <= search_state.built_to) WHERE tablename = '%2';")
                              .arg(QStringLiteral("%1"), table.sqlName);
    // The list's sort keys, read from the row as saved.
    const QString order = ListOrderIndex::tableName(table);
    const QString addKeys = ListOrderIndex::copyRows(table, order,
                                QStringLiteral("record = new.record AND ") + indexed("new"))
        + QLatin1Char(';');
    const QString removeKeys
        = QStringLiteral("DELETE FROM %1 WHERE listed = old.record;").arg(order);
    const QStringList sources = ListOrderIndex::sourceColumns(table);
    const QString on = QStringLiteral(" ON main.") + table.sqlName + QStringLiteral(" BEGIN ");
    auto onUpdateOf = [&](const QStringList& changed) {
        return QStringLiteral(" AFTER UPDATE OF record, ") + changed.join(QStringLiteral(", "))
            + QStringLiteral(" ON main.") + table.sqlName + QStringLiteral(" WHEN ")
            + changedAny(changed) + QStringLiteral(" BEGIN ");
    };
    return db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "insert")
               + QStringLiteral(" AFTER INSERT") + on + add + addKeys + state.arg(indexed("new"))
               + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "update")
            + onUpdateOf(columns) + remove + add
            + state.arg(indexed("new") + QLatin1Char('-') + indexed("old"))
            + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "order_update")
            + onUpdateOf(sources) + removeKeys + addKeys + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "delete")
            + QStringLiteral(" AFTER DELETE") + on + remove + removeKeys
            + state.arg(QLatin1Char('-') + indexed("old")) + QStringLiteral(" END"));
}

// Empties the index of every table that is out of step, starts keeping the index in step
// with this connection's changes and, unless that is left for later, builds what is missing.
bool attachForWriting(Database& db, const SearchIndex::Progress& progress, SearchIndex::Build build)
{
    // Readers of a database in WAL mode do not block its writer; the side file follows suit.
    if (db.scalar(QStringLiteral("PRAGMA main.journal_mode")) == QLatin1String("wal"))
        db.exec(QStringLiteral("PRAGMA search.journal_mode = WAL"));
    if (db.scalar(QStringLiteral("SELECT open FROM search.search_writer")) != QLatin1String("0")
        || !markWriter(db, true))
        return false;
    for (const TableInfo& table : tableCatalog()) {
        if (!isIndexable(db, table)) {
            // Searches of this table scan; nothing of it stays behind.
            if (!dropTable(db, table))
                return false;
            continue;
        }
        if ((!isInStep(db, table) && !resetTable(db, table)) || !createTriggers(db, table))
            return false;
    }
    return build == SearchIndex::Build::Later || buildNow(db, progress);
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

void detachSearchIndex(Database& db)
{
    dropTriggers(db);
    if (!isAttached(db))
        return;
    if (sqlite3_db_readonly(db.handle(), "search") == 0 && isReadableIndex(db))
        markWriter(db, false);
    db.exec(QStringLiteral("DETACH DATABASE search"));
}

bool attachSearchIndex(
    Database& db, const SearchIndex::Progress& progress, SearchIndex::Build build)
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
    if (!attached)
        detachSearchIndex(db);
    if (build != SearchIndex::Build::Later)
        QFile::remove(SearchIndex::discardedFileFor(file));
    return attached;
}

SearchIndexUse searchIndexUseFor(const Database& db, const TableInfo& table)
{
    Statement covered = db.prepare(QStringLiteral("SELECT 1 FROM search.search_state WHERE "
                                                  "tablename = ? AND built_to = ")
            + completeMark(),
        {table.sqlName});
    return covered.next() ? SearchIndexUse::Indexed : SearchIndexUse::Scan;
}

} // namespace quorvex
