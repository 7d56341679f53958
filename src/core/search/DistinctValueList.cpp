// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/DistinctValueList.h"

#include "core/db/Database.h"
#include "core/search/DistinctValues.h"
#include "core/search/SearchIndex.h"
#include "core/text/ListCollation.h"
#include "core/text/StoredText.h"

#include <optional>
#include <sqlite3.h>

namespace quorvex {

namespace {

using namespace Qt::StringLiterals;

using DistinctValues::NullKind;
using DistinctValues::TextKind;

// Reads a column's distinct values, either page by page or by typed prefix, from the sorted side
// table when it can serve and otherwise from a plain DISTINCT query. The side table is read
// through raw SQLite statements, whose result codes tell a failed read from the end of the rows.
// Paging goes on after the last row's key; if the side table fails, the list changes over to the
// query for good and skips as many values as it has handed out. That works because both sources
// keep the same order.
struct Finalize
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, Finalize>;

// Gives an empty handle when the SQL cannot be prepared, for instance because the side table is
// gone; callers must test it.
StatementHandle prepareRaw(const Database& db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr);
    return StatementHandle(stmt);
}

// A prefix lookup reads at most this many candidates of its sort-key range.
constexpr int MostCandidates = 2000;

bool sideFileServes(const Database& db, const TableInfo& table, const QString& column)
{
    return DistinctValues::columns(table.id).contains(column) && isSearchIndexAttached(db)
        && searchIndexUseFor(db, table) != SearchIndexUse::Scan;
}

// The candidates of a prefix from the side file, or nullopt when it cannot be read.
std::optional<QStringList> sideFileCandidates(
    const Database& db, const TableInfo& table, const QString& column, const QString& prefix)
{
    // A half-open range of sort keys: the lower end is included, the upper is not.
    const auto range = ListCollator().prefixRange(prefix);
    if (!range)
        return std::nullopt;
    // Fixing col and kind and ranging over sortkey follows the side table's primary key, so rows
    // come in list order. Values whose uses fell to zero are passed over.
    StatementHandle stmt = prepareRaw(db,
        u"SELECT value FROM search.%1 WHERE col = ?1 AND kind = ?2 AND sortkey >= ?3 AND "
        "sortkey < ?4 AND uses > 0 ORDER BY col, kind, sortkey, value LIMIT ?5"_s.arg(
            DistinctValues::tableName(table)));
    if (!stmt)
        return std::nullopt;
    sqlite3_bind_int(stmt.get(), 1, table.columnIndex(column));
    sqlite3_bind_int(stmt.get(), 2, TextKind);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the key bytes.
    sqlite3_bind_blob(
        stmt.get(), 3, range->first.constData(), int(range->first.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(
        stmt.get(), 4, range->second.constData(), int(range->second.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt.get(), 5, MostCandidates);
    QStringList candidates;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW)
        candidates << decodeStoredText(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
            sqlite3_column_bytes(stmt.get(), 0));
    // A read that breaks off is dropped whole, so a partial list is never taken for a complete
    // one.
    if (code != SQLITE_DONE)
        return std::nullopt;
    return candidates;
}

} // namespace

// Keeps references to the database and the table info, so both must outlive this object.
DistinctValuePrefixes::DistinctValuePrefixes(
    Database& db, const TableInfo& table, const QString& column)
    : m_db(db)
    , m_table(table)
    , m_column(column)
{ }

QStringList DistinctValuePrefixes::startingWith(const QString& prefix, int count)
{
    if (prefix.isEmpty() || count <= 0)
        return {};
    std::optional<QStringList> fromSideFile;
    if (sideFileServes(m_db, m_table, m_column))
        fromSideFile = sideFileCandidates(m_db, m_table, m_column, prefix);
    // An empty list from the side file is still an answer; only a missing one leads to the query.
    // Once read, m_plain is not refreshed.
    if (!fromSideFile && !m_plain) {
        m_plain.emplace();
        Statement st = m_db.prepare(distinctValuesQuery(m_column, m_table.sqlName));
        while (st.next())
            *m_plain << st.text(0);
    }
    const QStringList& candidates = fromSideFile ? *fromSideFile : *m_plain;
    const ListCollator order;
    QStringList found;
    // Candidates are already in list order, so the first matches are the right ones. The check is
    // needed for both sources, as the plain list holds the whole column.
    for (const QString& candidate : candidates) {
        if (found.size() == count)
            break;
        if (order.startsWith(candidate, prefix))
            found << candidate;
    }
    return found;
}

// The names are inserted as SQL identifiers. Ordering by the column itself as well settles the
// order of values with equal sort keys.
QString distinctValuesQuery(const QString& column, const QString& sqlTable)
{
    return u"SELECT DISTINCT %1 FROM %2 ORDER BY %3, %1"_s.arg(column, sqlTable, collated(column));
}

DistinctValueList::DistinctValueList(Database& db, const TableInfo& table, const QString& column)
    : m_db(db)
    , m_table(table)
    , m_column(column)
{ }

DistinctValueList::~DistinctValueList()
{
    forgetLastRow();
}

// The pointers must go back to null, because a null first entry tells nextFromSideFile() to start
// at the beginning. Freeing a null value does nothing.
void DistinctValueList::forgetLastRow()
{
    for (sqlite3_value*& value : m_last) {
        sqlite3_value_free(value);
        value = nullptr;
    }
}

// Chooses the source at the first real request and keeps it; the one later change is from side
// file to query.
QStringList DistinctValueList::next(int count)
{
    if (m_atEnd || count <= 0)
        return {};
    if (m_source == Source::Undecided) {
        m_source = sideFileServes(m_db, m_table, m_column) ? Source::SideFile : Source::Query;
    }
    if (m_source == Source::SideFile) {
        bool failed = false;
        QStringList values = nextFromSideFile(count, failed);
        if (!failed)
            return values;
        // The side file went away or broke: the query goes on after what was handed out.
        m_source = Source::Query;
        // The query goes on by the count in m_read, so the saved key is no longer needed.
        forgetLastRow();
    }
    return nextFromQuery(count);
}

// On failure m_read and m_atEnd are left as they were, so the query can repeat the page that was
// lost.
QStringList DistinctValueList::nextFromSideFile(int count, bool& failed)
{
    const bool first = m_last[0] == nullptr;
    // The row comparison goes part by part: after "Smith", the value "smith" with the same kind
    // and key still follows. Parameters 3 to 5 exist only when there is a last row.
    const QString sql
        = u"SELECT kind, sortkey, value FROM search.%1 WHERE col = ?1 AND uses > 0%2 "
          "ORDER BY col, kind, sortkey, value LIMIT ?2"_s.arg(DistinctValues::tableName(m_table),
              first ? QString() : u" AND (kind, sortkey, value) > (?3, ?4, ?5)"_s);
    StatementHandle stmt = prepareRaw(m_db, sql);
    if (!stmt) {
        failed = true;
        return {};
    }
    sqlite3_bind_int(stmt.get(), 1, m_table.columnIndex(m_column));
    sqlite3_bind_int(stmt.get(), 2, count);
    if (!first)
        for (int i = 0; i < 3; ++i)
            sqlite3_bind_value(stmt.get(), 3 + i, m_last[i]);
    QStringList values;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (sqlite3_column_int(stmt.get(), 0) == NullKind) {
            values << QString();
        } else {
            // The text is fetched before its length, since fetching may convert a number and
            // change the byte count.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 2));
            values << decodeStoredText(bytes, sqlite3_column_bytes(stmt.get(), 2));
        }
        forgetLastRow();
        // A column's value is valid only until the next step, so the key is duplicated to outlast
        // the statement.
        for (int i = 0; i < 3; ++i)
            m_last[i] = sqlite3_value_dup(sqlite3_column_value(stmt.get(), i));
    }
    if (code != SQLITE_DONE) {
        failed = true;
        return {};
    }
    m_read += values.size();
    // A full page leaves the end open: 40 values read 20 at a time need a third, empty page to set
    // it.
    m_atEnd = values.size() < count;
    return values;
}

QStringList DistinctValueList::nextFromQuery(int count)
{
    // An empty list means not read yet. A column without values does not get here twice, as
    // m_atEnd is then set.
    if (m_all.isEmpty()) {
        Statement st = m_db.prepare(distinctValuesQuery(m_column, m_table.sqlName));
        while (st.next())
            m_all << st.text(0);
    }
    // m_read also counts values from the side file: after 50 of those, the query's list goes on at
    // index 50.
    const QStringList values = m_all.mid(m_read, count);
    m_read += values.size();
    m_atEnd = m_read >= m_all.size();
    // Frees the list; next() returns early from now on, so it is not read again.
    if (m_atEnd)
        m_all.clear();
    return values;
}

} // namespace quorvex
