// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/ListOrderIndex.h"

#include "core/search/ListSortKeys.h"
#include "core/text/ListCollation.h"

#include <QRegularExpression>

namespace quorvex::ListOrderIndex {

namespace {

using namespace Qt::StringLiterals;

// Names the column that keeps one sort key of a list column: the first key of list column 2 is
// c2_0. The table, its indexes and the ORDER BY terms must all use these names to match.
QString keyColumn(int listColumn, std::size_t key)
{
    return u"c%1_%2"_s.arg(listColumn).arg(key);
}

QStringList keyColumns(const TableInfo& table)
{
    QStringList columns;
    // The nesting is the same as in keyExpressions(), because copyRows() pairs names and
    // expressions by position alone.
    for (int column = 0; column < table.recordListColumn(); ++column)
        for (std::size_t key = 0; key < listSortKeys(table.id, column).size(); ++key)
            columns << keyColumn(column, key);
    return columns;
}

QStringList keyExpressions(const TableInfo& table)
{
    QStringList expressions;
    for (int column = 0; column < table.recordListColumn(); ++column)
        for (const SortKey& key : listSortKeys(table.id, column))
            expressions << key.keptAs();
    return expressions;
}

// A column whose empty dates come last either way cannot be walked backwards for the other
// direction: it has a second index for the descending order.
bool hasFixedKey(const std::vector<SortKey>& keys)
{
    return std::any_of(
        keys.begin(), keys.end(), [](const SortKey& k) { return !k.followsDirection; });
}

QString indexName(const TableInfo& table, int listColumn, bool descending)
{
    return tableName(table) + u"_c"_s + QString::number(listColumn)
        + (descending ? u"_desc"_s : QString());
}

// The index terms (descending == false) or the ORDER BY terms of a column's order.
QString orderTerms(
    const TableInfo& table, int listColumn, bool descending, bool reversed, bool qualified)
{
    const std::vector<SortKey> keys = listSortKeys(table.id, listColumn);
    const QString prefix = qualified ? tableName(table) + u'.' : QString();
    QStringList terms;
    for (std::size_t key = 0; key < keys.size(); ++key) {
        // Reversing flips every term, the fixed ones too, so that the same index can be walked
        // backwards. A date column sorted descending gives "c1_0, c1_1 DESC, listed DESC";
        // reversed, it gives "c1_0 DESC, c1_1, listed".
        const bool down = (keys[key].followsDirection && descending) != reversed;
        terms << prefix + keyColumn(listColumn, key) + (down ? u" DESC"_s : QString());
    }
    // The record number settles ties, in the same direction as in listOrderBy().
    terms << prefix + u"listed"_s + (descending != reversed ? u" DESC"_s : QString());
    return terms.join(u", "_s);
}

} // namespace

QString tableName(const TableInfo& table)
{
    return table.sqlName + u"_order"_s;
}

QString layout(const TableInfo& table)
{
    // Keys kept in another order (another locale, another version of the collator) are
    // made anew.
    return keyExpressions(table).join(u';') + u'|' + ListCollator().identity();
}

QStringList createStatements(const TableInfo& table)
{
    const QString name = tableName(table);
    // As the primary key, listed lets the INSERT OR REPLACE of copyRows() overwrite a record's
    // earlier keys.
    QStringList statements{u"CREATE TABLE search.%1(listed INTEGER PRIMARY KEY, %2)"_s.arg(
        name, keyColumns(table).join(u", "_s))};
    for (int column = 0; column < table.recordListColumn(); ++column) {
        const bool twoWays = hasFixedKey(listSortKeys(table.id, column));
        for (const bool descending : {false, true}) {
            // With no fixed key, descending is the exact reverse of ascending, and one index
            // serves both.
            if (descending && !twoWays)
                continue;
            statements << u"CREATE INDEX search.%1 ON %2(%3)"_s.arg(
                indexName(table, column, descending), name,
                orderTerms(table, column, descending, false, false));
        }
    }
    return statements;
}

QString copyRows(const TableInfo& table, const QString& target, const QString& condition)
{
    // The condition goes in as SQL text, so any parameters in it are left for the caller to bind.
    return u"INSERT OR REPLACE INTO %1(listed, %2) SELECT record, %3 FROM main.%4 WHERE %5"_s.arg(
        target, keyColumns(table).join(u", "_s), keyExpressions(table).join(u", "_s), table.sqlName,
        condition);
}

QStringList sourceColumns(const TableInfo& table)
{
    // The expressions name the columns they read; their quoted texts name none.
    static const QRegularExpression quoted(u"'[^']*'"_s);
    static const QRegularExpression words(u"[^A-Za-z0-9_]+"_s);
    // Quoted texts go first, or '*(Private)*' would leave the word Private to be looked up as a
    // column. SQL words such as CASE or ifnull drop out below unless the table has a column of
    // that name.
    const QString expressions = keyExpressions(table).join(u' ').replace(quoted, u" "_s);
    QStringList columns;
    for (const QString& word : expressions.split(words, Qt::SkipEmptyParts))
        if (table.columns.contains(word) && !columns.contains(word))
            columns << word;
    return columns;
}

bool serves(const TableInfo& table, const ListOrder& order)
{
    // The order stays the default one only when no list column sorts by just the table's sort
    // column.
    return !columnOrder(table, order).isTableDefault();
}

// Call it only for an order that serves() accepts: otherwise the list column stays -1, and no
// index has that name.
Walk walk(const TableInfo& table, const ListOrder& listOrder, bool reversed, bool joinTable)
{
    const ListOrder order = columnOrder(table, listOrder);
    const bool twoWays = hasFixedKey(listSortKeys(table.id, order.listColumn));
    // INDEXED BY makes the statement fail when the index is missing, instead of quietly sorting
    // the whole table. Only a column with a fixed key has a "_desc" index to name; the others walk
    // their single index backwards.
    QString source = u"search.%1 INDEXED BY %2"_s.arg(
        tableName(table), indexName(table, order.listColumn, twoWays && order.descending));
    // CROSS JOIN keeps the walk outermost: each row is then fetched by its record number.
    if (joinTable)
        source += u" CROSS JOIN main.%1 ON %1.record = %2.listed"_s.arg(
            table.sqlName, tableName(table));
    return {source,
        u" ORDER BY "_s + orderTerms(table, order.listColumn, order.descending, reversed, true)};
}

} // namespace quorvex::ListOrderIndex
