#include "search/SearchIndex.h"

#include "db/Database.h"
#include "search/SearchIndexQuery.h"

#include <QFile>
#include <sqlite3.h>

namespace quorvex {

namespace {

// Raised whenever the layout of the side file changes: an older file is then built anew.
constexpr int FormatVersion = 1;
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
        for (const char* change : {"insert", "update", "delete"})
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + triggerName(table, change));
}

void removeSideFile(const QString& file)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// True when the attached side file can be read and has this program's layout.
bool isReadableIndex(Database& db)
{
    Statement version = db.prepare(QStringLiteral("PRAGMA search.user_version"));
    if (!version.next() || version.text(0).toInt() != FormatVersion)
        return false;
    version = Statement();
    Statement state = db.prepare(QStringLiteral("SELECT count(*) FROM search.search_state"));
    return state.next();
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
                                  "NOT NULL)"))
        && db.exec(QStringLiteral("PRAGMA search.user_version = %1").arg(FormatVersion));
}

// Only a table whose record number is its rowid and that has every searched column can be
// indexed, and only while the database has no table of the index's names; any other table
// (in a database made elsewhere) is searched by scanning.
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
    Statement clash = db.prepare(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name IN "
                                                "(?, 'search_state') UNION ALL SELECT 1 FROM "
                                                "temp.sqlite_master WHERE name IN (?, "
                                                "'search_state')"),
        {searchIndexTable(table), searchIndexTable(table)});
    if (clash.next())
        return false;
    for (const QString& column : searchIndexColumns(table))
        if (!names.contains(column))
            return false;
    return true;
}

struct TableCount
{
    qint64 rows = 0;
    QString highest;
};

TableCount countRows(const Database& db, const TableInfo& table)
{
    Statement st = db.prepare(
        QStringLiteral("SELECT count(*), ifnull(max(record), 0) FROM main.") + table.sqlName);
    if (!st.next())
        return {};
    return {st.text(0).toLongLong(), st.text(1)};
}

// Whether the index of a table holds exactly the table's rows, as far as counts can tell.
bool isInStep(const Database& db, const TableInfo& table)
{
    Statement state = db.prepare(QStringLiteral("SELECT columns, rows, highest FROM "
                                                "search.search_state WHERE tablename = ?"),
        {table.sqlName});
    if (!state.next() || state.text(0) != searchIndexColumns(table).join(QLatin1Char(',')))
        return false;
    const TableCount count = countRows(db, table);
    if (state.text(1).toLongLong() != count.rows || state.text(2) != count.highest)
        return false;
    state = Statement();
    Statement present
        = db.prepare(QStringLiteral("SELECT 1 FROM search.sqlite_master WHERE name = ?"),
            {searchIndexTable(table)});
    return present.next();
}

class Builder final
{
public:
    Builder(Database& db, const SearchIndex::Progress& progress, qint64 total)
        : m_db(db)
        , m_progress(progress)
        , m_total(total)
    { }

    // Makes the index of one table anew from its rows, in one transaction.
    bool rebuild(const TableInfo& table)
    {
        const QStringList columns = searchIndexColumns(table);
        const QString index = QStringLiteral("search.") + searchIndexTable(table);
        Transaction transaction(m_db);
        if (!transaction.isActive()
            || !m_db.exec(QStringLiteral("DELETE FROM search.search_state WHERE tablename = ?"),
                {table.sqlName})
            || !m_db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + index)
            || !m_db.exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='', "
                                         "tokenize='trigram')")
                              .arg(index, columns.join(QStringLiteral(", ")))))
            return false;

        const QString copy = QStringLiteral("INSERT INTO %1(rowid, %2) SELECT record, %2 FROM "
                                            "main.%3 WHERE record > ?1 AND record <= ?2")
                                 .arg(index, columns.join(QStringLiteral(", ")), table.sqlName);
        // The last record of the next step, NULL (the empty text) after the last step.
        const QString stepEnd
            = QStringLiteral("SELECT max(record) FROM (SELECT record FROM main.%1 "
                             "WHERE record > ?1 ORDER BY record LIMIT %2)")
                  .arg(table.sqlName)
                  .arg(RowsPerStep);
        QString from = m_db.scalar(
            QStringLiteral("SELECT ifnull(min(record), 1) - 1 FROM main.") + table.sqlName);
        for (;;) {
            const QString to = m_db.scalar(stepEnd, {from});
            if (to.isEmpty())
                break;
            if (!m_db.exec(copy, {from, to}))
                return false;
            m_done += m_db.changedRows();
            if (m_progress)
                m_progress(m_done, m_total);
            from = to;
        }
        const TableCount count = countRows(m_db, table);
        return m_db.exec(QStringLiteral("INSERT INTO search.search_state(tablename, columns, "
                                        "rows, highest) VALUES(?, ?, ?, ?)"),
                   {table.sqlName, columns.join(QLatin1Char(',')), QString::number(count.rows),
                       count.highest})
            && transaction.commit();
    }

private:
    Database& m_db;
    const SearchIndex::Progress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

// Keeps the index of a table in step with every change of this connection: the old values
// leave the index and the new ones enter it in the same statement as the change.
bool createTriggers(Database& db, const TableInfo& table)
{
    const QStringList columns = searchIndexColumns(table);
    const QString index = searchIndexTable(table);
    auto values = [&](const QString& row) {
        QStringList out{row + QStringLiteral(".record")};
        for (const QString& column : columns)
            out << row + QLatin1Char('.') + column;
        return out.join(QStringLiteral(", "));
    };
    const QString list = QStringLiteral("rowid, ") + columns.join(QStringLiteral(", "));
    // A trigger cannot name the database of the tables it writes to: these names reach the
    // side file because the database itself has no table of that name (isIndexable).
    const QString add = QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                            .arg(index, list, values(QStringLiteral("new")));
    const QString remove = QStringLiteral("INSERT INTO %1(%1, %2) VALUES('delete', %3);")
                               .arg(index, list, values(QStringLiteral("old")));
    const QString state = QStringLiteral(
        "UPDATE search_state SET rows = rows + %1, highest = (SELECT ifnull(max(record), "
        "0) FROM main.%2) WHERE tablename = '%2';")
                              .arg(QStringLiteral("%1"), table.sqlName);
    const QString on = QStringLiteral(" ON main.") + table.sqlName + QStringLiteral(" BEGIN ");
    return db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "insert")
               + QStringLiteral(" AFTER INSERT") + on + add + state.arg(1) + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "update")
            + QStringLiteral(" AFTER UPDATE OF record, ") + columns.join(QStringLiteral(", ")) + on
            + remove + add + state.arg(0) + QStringLiteral(" END"))
        && db.exec(QStringLiteral("CREATE TEMP TRIGGER ") + triggerName(table, "delete")
            + QStringLiteral(" AFTER DELETE") + on + remove + state.arg(-1)
            + QStringLiteral(" END"));
}

// Brings the attached index in step with the database and starts keeping it there.
bool prepareForWriting(
    Database& db, const SearchIndex::Progress& progress, std::vector<const TableInfo*>& stale)
{
    qint64 total = 0;
    for (const TableInfo* table : stale)
        total += countRows(db, *table).rows;
    Builder builder(db, progress, total);
    for (const TableInfo* table : stale)
        if (!builder.rebuild(*table))
            return false;
    for (const TableInfo& table : tableCatalog()) {
        if (!isIndexable(db, table)) {
            // Searches of this table scan; nothing of it stays behind.
            if (!db.exec(QStringLiteral("DELETE FROM search.search_state WHERE tablename = ?"),
                    {table.sqlName})
                || !db.exec(
                    QStringLiteral("DROP TABLE IF EXISTS search.") + searchIndexTable(table)))
                return false;
        } else if (!createTriggers(db, table)) {
            return false;
        }
    }
    return true;
}

bool attachForWriting(Database& db, const SearchIndex::Progress& progress)
{
    // Readers of a database in WAL mode do not block its writer; the side file follows suit.
    if (db.scalar(QStringLiteral("PRAGMA main.journal_mode")) == QLatin1String("wal"))
        db.exec(QStringLiteral("PRAGMA search.journal_mode = WAL"));
    std::vector<const TableInfo*> stale;
    for (const TableInfo& table : tableCatalog())
        if (isIndexable(db, table) && !isInStep(db, table))
            stale.push_back(&table);
    return prepareForWriting(db, progress, stale);
}

} // namespace

QString SearchIndex::fileFor(const QString& databaseFile)
{
    return databaseFile + QStringLiteral(".search");
}

void detachSearchIndex(Database& db)
{
    dropTriggers(db);
    if (isAttached(db))
        db.exec(QStringLiteral("DETACH DATABASE search"));
}

bool attachSearchIndex(
    Database& db, const SearchIndex::Progress& progress, SearchIndex::Build build)
{
    detachSearchIndex(db);
    if (!db.isOpen())
        return false;
    // The file itself, also when the connection was opened through a URI; a database in
    // memory has none to keep an index beside.
    const QString databaseFile = QFile::decodeName(sqlite3_db_filename(db.handle(), "main"));
    if (databaseFile.isEmpty())
        return false;
    const QString file = SearchIndex::fileFor(databaseFile);
    const bool readOnly = sqlite3_db_readonly(db.handle(), "main") == 1;
    if (readOnly) {
        if (QFile::exists(file) && attachFile(db, file, true) && isReadableIndex(db))
            return true;
        detachSearchIndex(db);
        return false;
    }
    if (build == SearchIndex::Build::FromScratch)
        removeSideFile(file);
    if (attachFile(db, file, false) && attachForWriting(db, progress))
        return true;
    // A damaged or foreign side file is made anew once; if that fails too, searches scan.
    detachSearchIndex(db);
    removeSideFile(file);
    if (attachFile(db, file, false) && attachForWriting(db, progress))
        return true;
    detachSearchIndex(db);
    return false;
}

SearchIndexUse searchIndexUseFor(const Database& db, const TableInfo& table)
{
    Statement covered = db.prepare(
        QStringLiteral("SELECT 1 FROM search.search_state WHERE tablename = ?"), {table.sqlName});
    return covered.next() ? SearchIndexUse::Indexed : SearchIndexUse::Scan;
}

} // namespace quorvex
