// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/DistinctValues.h"

#include "core/db/Database.h"
#include "core/text/ListCollation.h"

namespace quorvex::DistinctValues {

namespace {

using namespace Qt::StringLiterals;

// How SQLite orders the types of a column: NULL, numbers, texts, blobs.
QString kindOf(const QString& value)
{
    return u"CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'integer' THEN 1 WHEN 'real' THEN 1 "
           "WHEN 'text' THEN 2 ELSE 3 END"_s.arg(value);
}

// Texts in list order by their sort key; numbers and blobs as they are. NULL is kept as an
// empty key and value of its own kind (a key column cannot hold NULL).
QString keyOf(const QString& value)
{
    return u"CASE typeof(%1) WHEN 'text' THEN %2 WHEN 'null' THEN x'' ELSE %1 END"_s.arg(
        value, collationKeyOf(value));
}

QString storedValueOf(const QString& value)
{
    return u"ifnull(%1, '')"_s.arg(value);
}

QString notesTable(const TableInfo& table)
{
    return u"distinct_%1_noted"_s.arg(table.sqlName);
}

QString triggerName(const TableInfo& table, const char* change)
{
    return u"distinct_%1_%2"_s.arg(table.sqlName, QLatin1String(change));
}

// The notes of one row: each listed column's value in `row` ("new", "old") counted `delta`.
QString notedValues(const TableInfo& table, const char* row, int delta)
{
    QStringList values;
    for (const QString& column : columns(table.id))
        values << u"(%1.record, %2, %1.%3, %4)"_s.arg(QLatin1String(row))
                      .arg(table.columnIndex(column))
                      .arg(column)
                      .arg(delta);
    return u"INSERT INTO %1(record, col, value, delta) VALUES %2;"_s.arg(
        notesTable(table), values.join(u", "_s));
}

// Adds counted values, grouped by column and value, into the side table.
QString addCounted(const TableInfo& table, const QString& counted)
{
    return u"INSERT INTO search.%1(col, kind, sortkey, value, uses) SELECT col, %2, %3, %4, n "
           "FROM (%5) WHERE n <> 0 ON CONFLICT(col, kind, sortkey, value) DO UPDATE SET uses = "
           "uses + excluded.uses"_s.arg(
               tableName(table), kindOf(u"v"_s), keyOf(u"v"_s), storedValueOf(u"v"_s), counted);
}

} // namespace

QStringList columns(TableId table)
{
    switch (table) {
    case TableId::Addresses:
        return {u"last"_s, u"company"_s, u"category"_s, u"owner"_s, u"suburb"_s, u"city"_s,
            u"state"_s, u"country"_s};
    case TableId::Batteries:
        return {u"size"_s, u"type"_s, u"brand"_s, u"voltage"_s, u"manufacturer"_s, u"manuweb"_s,
            u"rechargeable"_s};
    case TableId::Books:
        return {u"title"_s, u"author"_s, u"authorweb"_s, u"publisher"_s, u"publisherweb"_s,
            u"binding"_s, u"isbn"_s, u"series"_s, u"category"_s, u"rating"_s, u"owner"_s};
    case TableId::Documents:
        return {u"owner"_s, u"category"_s};
    case TableId::Gadgets:
        return {u"category"_s, u"owner"_s, u"room"_s, u"supplier"_s};
    case TableId::Inventory:
        return {u"itemname"_s, u"category"_s, u"manufacturer"_s, u"modelno"_s, u"serialno"_s,
            u"supplier"_s, u"location"_s, u"owner"_s, u"boughtby"_s, u"paidby"_s, u"condition"_s,
            u"warranty"_s, u"active"_s};
    case TableId::Lending:
        return {u"borrowedfrom"_s, u"returnedto"_s, u"condition"_s};
    case TableId::Recipes:
        return {u"category"_s, u"owner"_s};
    case TableId::Shopping:
        return {u"item"_s, u"category"_s, u"brand"_s, u"manufacturer"_s, u"boughtfrom"_s};
    }
    return {};
}

QString tableName(const TableInfo& table)
{
    return table.sqlName + u"_values"_s;
}

QString layout(const TableInfo& table)
{
    // Keys made by another collator are made anew.
    return u"values "_s + columns(table.id).join(u',') + u' ' + ListCollator().identity();
}

QString createStatement(const TableInfo& table)
{
    return u"CREATE TABLE search.%1(col INTEGER NOT NULL, kind INTEGER NOT NULL, sortkey NOT "
           "NULL, value NOT NULL, uses INTEGER NOT NULL, PRIMARY KEY(col, kind, sortkey, value)) "
           "WITHOUT ROWID"_s.arg(tableName(table));
}

bool addRows(Database& db, const TableInfo& table, const QString& from, const QString& to)
{
    for (const QString& column : columns(table.id)) {
        const QString counted
            = u"SELECT %1 AS col, %2 AS v, count(*) AS n FROM main.%3 WHERE "
              "record > ? AND record <= ? GROUP BY %2"_s.arg(
                  QString::number(table.columnIndex(column)), column, table.sqlName);
        if (!db.exec(addCounted(table, counted), {from, to}))
            return false;
    }
    return true;
}

std::optional<qint64> uses(
    const Database& db, const TableInfo& table, const QString& column, const QString& value)
{
    Statement st = db.prepare(u"SELECT uses FROM search.%1 WHERE col = %2 AND kind = %3 AND "
                              "sortkey = %4 AND value = ?1"_s.arg(tableName(table))
                                  .arg(table.columnIndex(column))
                                  .arg(TextKind)
                                  .arg(collationKeyOf(u"?1"_s)),
        {value});
    if (st.next())
        return st.text(0).toLongLong();
    if (!st.isValid() || st.failed())
        return std::nullopt;
    return 0;
}

bool watch(Database& db, const TableInfo& table, const QString& condition)
{
    const QStringList listed = columns(table.id);
    if (listed.isEmpty())
        return true;
    QStringList changes{u"old.record IS NOT new.record"_s};
    for (const QString& column : listed)
        changes << u"old.%1 IS NOT new.%1"_s.arg(column);
    const QString on = u" ON main."_s + table.sqlName + u" "_s;
    return db.exec(u"CREATE TEMP TABLE IF NOT EXISTS %1(record INTEGER NOT NULL, col INTEGER NOT "
                   "NULL, value, delta INTEGER NOT NULL)"_s.arg(notesTable(table)))
        && db.exec(u"CREATE TEMP TRIGGER IF NOT EXISTS "_s + triggerName(table, "insert")
            + u" AFTER INSERT"_s + on + u"WHEN "_s + condition + u" BEGIN "_s
            + notedValues(table, "new", 1) + u" END"_s)
        && db.exec(u"CREATE TEMP TRIGGER IF NOT EXISTS "_s + triggerName(table, "update")
            + u" AFTER UPDATE OF record, "_s + listed.join(u", "_s) + on + u"WHEN "_s + condition
            + u" AND ("_s + changes.join(u" OR "_s) + u") BEGIN "_s + notedValues(table, "old", -1)
            + u" "_s + notedValues(table, "new", 1) + u" END"_s)
        && db.exec(u"CREATE TEMP TRIGGER IF NOT EXISTS "_s + triggerName(table, "delete")
            + u" AFTER DELETE"_s + on + u"WHEN "_s + condition + u" BEGIN "_s
            + notedValues(table, "old", -1) + u" END"_s);
}

void unwatch(Database& db, const TableInfo& table)
{
    for (const char* change : {"insert", "update", "delete"})
        db.exec(u"DROP TRIGGER IF EXISTS temp."_s + triggerName(table, change));
    db.exec(u"DROP TABLE IF EXISTS temp."_s + notesTable(table));
}

bool empty(Database& db, const TableInfo& table)
{
    if (columns(table.id).isEmpty())
        return true;
    return db.exec(u"DELETE FROM search."_s + tableName(table))
        && db.exec(u"DELETE FROM temp."_s + notesTable(table));
}

bool applyNoted(Database& db, const TableInfo& table)
{
    const QString notes = u"temp."_s + notesTable(table);
    Statement any
        = db.prepare(u"SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?"_s,
            {notesTable(table)});
    if (!any.next())
        return !any.failed(); // a table with no listed columns is not watched
    any = Statement();
    // Rows above the part built are left to the build, which counts them as they are then.
    const QString builtTo = db.scalar(
        u"SELECT sorted_to FROM search.search_state WHERE tablename = ?"_s, {table.sqlName});
    if (builtTo.isEmpty())
        return false;
    const QString counted = u"SELECT col, value AS v, sum(delta) AS n FROM %1 WHERE record <= ? "
                            "GROUP BY col, value"_s.arg(notes);
    // The values whose uses fell to none leave the list. SQLite looks a row value IN a
    // subquery up by this key's first two columns only, which at a million rows reads a
    // whole column's values: each column is also IN its own list, so that the whole key is
    // looked up.
    const QString gone = u" FROM %1 WHERE delta < 0"_s.arg(notes);
    const QString kind = kindOf(u"value"_s);
    const QString key = keyOf(u"value"_s);
    const QString stored = storedValueOf(u"value"_s);
    return db.exec(addCounted(table, counted), {builtTo})
        && db.exec(u"DELETE FROM search.%1 WHERE uses <= 0 AND col IN (SELECT col%2) AND kind IN "
                   "(SELECT %3%2) AND sortkey IN (SELECT %4%2) AND value IN (SELECT %5%2) AND "
                   "(col, kind, sortkey, value) IN (SELECT col, %3, %4, %5%2)"_s.arg(
                       tableName(table), gone, kind, key, stored))
        && db.exec(u"DELETE FROM "_s + notes);
}

} // namespace quorvex::DistinctValues
