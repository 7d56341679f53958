// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchQuery.h"

#include "core/catalog/ColumnKinds.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/ListSortKeys.h"
#include "core/search/SearchIndexQuery.h"
#include "core/text/ValueReaders.h"

#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

QStringList searchOperators()
{
    return {QStringLiteral("Sounds like"), QStringLiteral("Equal to"),
        QStringLiteral("Does not equal"), QStringLiteral("Greater than"),
        QStringLiteral("Greater than or equal to"), QStringLiteral("Less than"),
        QStringLiteral("Less than or equal to"), QStringLiteral("Starts with"),
        QStringLiteral("Ends with")};
}

SearchCondition SetSearchQuery(const QString& op, const QString& text)
{
    // "%" and "_" typed by the user stay wildcards: only the pattern's frame is added here.
    const QString percent = QStringLiteral("%");
    if (op == QLatin1String("Sounds like"))
        return {QStringLiteral(" LIKE ?1"), percent + text + percent};
    if (op == QLatin1String("Starts with"))
        return {QStringLiteral(" LIKE ?1"), text + percent};
    if (op == QLatin1String("Ends with"))
        return {QStringLiteral(" LIKE ?1"), percent + text};
    static const std::pair<const char*, const char*> comparisons[]
        = {{"Equal to", " = ?1"}, {"Does not equal", " <> ?1"}, {"Greater than", " > ?1"},
            {"Greater than or equal to", " >= ?1"}, {"Less than", " < ?1"},
            {"Less than or equal to", " <= ?1"}};
    for (const auto& [name, fragment] : comparisons)
        if (op == QLatin1String(name))
            return {QString::fromLatin1(fragment), text};
    return {};
}

IndexCandidates searchIndexMatch(
    const TableInfo& table, int field, const SearchCondition& condition, int firstParameter)
{
    if (condition.fragment != QLatin1String(" LIKE ?1") || field < 0
        || field > int(table.searchFields.size()))
        return {};
    return searchIndexCandidates(table,
        field == 0 ? table.allFieldsColumns
                   : QStringList{table.searchFields[std::size_t(field - 1)].column},
        condition.value, firstParameter);
}

namespace {

// A LIKE pattern of nothing but "%" matches every text, and the columns are searched through
// ifnull(), so no row can fail such a condition.
bool matchesEveryRow(const SearchCondition& condition)
{
    return condition.fragment == QLatin1String(" LIKE ?1") && !condition.value.isEmpty()
        && std::all_of(condition.value.cbegin(), condition.value.cend(),
            [](QChar c) { return c == QLatin1Char('%'); });
}

// A comparison of numbers or dates by value, where the search text reads as one (?2 is its
// value): the condition of a column of that kind, NULL for a value that does not read so.
struct TypedComparison
{
    QString fragment; // the comparison with ?2
    QString value;
    bool isNumber = false;

    QString byValue(ColumnKind kind, const QString& column) const
    {
        if (fragment.isEmpty())
            return {};
        if (isNumber && (kind == ColumnKind::Number || kind == ColumnKind::Money))
            return numberOfSql(column) + fragment;
        if (!isNumber && kind == ColumnKind::Date)
            return dayOfSql(column) + fragment;
        return {};
    }
};

TypedComparison typedComparison(const SearchCondition& condition)
{
    if (condition.fragment.contains(QLatin1String("LIKE")))
        return {};
    if (const std::optional<double> number = readNumber(condition.value))
        return {QString(condition.fragment).replace(u"?1"_s, u"CAST(?2 AS REAL)"_s),
            QString::number(*number, 'g', 17), true};
    if (const std::optional<qint64> day = readDay(condition.value))
        return {QString(condition.fragment).replace(u"?1"_s, u"CAST(?2 AS INTEGER)"_s),
            QString::number(*day), false};
    return {};
}

// How a search's rows are read: from which table source and in which order (the ORDER BY,
// and what may follow it, for a query of every row or for one with a condition).
struct QueryShape
{
    QString source;
    QString everyRowOrder;
    QString searchOrder;
    SearchIndexUse index = SearchIndexUse::Scan;
    // Where a query of every row reads them and what it selects, when not as a search does.
    QString everyRowSource{};
    QString everyRowSelected{};
};

SqlQuery shapedSearchQuery(const TableInfo& table, int field, const QString& op,
    const QString& text, const QStringList& columns, const QueryShape& shape)
{
    const SearchCondition condition = SetSearchQuery(op, text);
    if (condition.fragment.isEmpty())
        return {{}, {}, QStringLiteral("unknown search operator \"%1\"").arg(op)};
    if (field < 0 || field > int(table.searchFields.size()))
        return {{}, {}, QStringLiteral("unknown search field %1").arg(field)};

    // A NULL column is searched as the empty text it is shown as; compared as itself it
    // would match no condition at all, and a row of NULLs would never be listed.
    const TypedComparison typed = typedComparison(condition);
    bool comparesByValue = false;
    auto searched = [&](const QString& column) {
        const QString asText
            = QStringLiteral("ifnull(") + column + QStringLiteral(", '')") + condition.fragment;
        const QString byValue = typed.byValue(columnKind(table.id, column), column);
        if (byValue.isEmpty())
            return asText;
        comparesByValue = true;
        // A value that does not read as the search text does is compared as text.
        return QStringLiteral("coalesce(") + byValue + QStringLiteral(", ") + asText
            + QLatin1Char(')');
    };
    const QString selected
        = columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
    // Without a condition the whole list is a walk along an index of its order.
    if (matchesEveryRow(condition))
        return {QStringLiteral("SELECT ")
                + (shape.everyRowSelected.isEmpty() ? selected : shape.everyRowSelected)
                + QStringLiteral(" FROM ")
                + (shape.everyRowSource.isEmpty() ? shape.source : shape.everyRowSource)
                + shape.everyRowOrder,
            {}, {}};
    QString sql = QStringLiteral("SELECT ") + selected + QStringLiteral(" FROM ") + shape.source
        + QStringLiteral(" WHERE ");
    QStringList values{condition.value};
    // The index only narrows the candidates: the condition below still decides each row.
    const IndexCandidates match = shape.index == SearchIndexUse::Indexed
        ? searchIndexMatch(table, field, condition, 2)
        : IndexCandidates();
    if (!match.sql.isEmpty()) {
        sql += QStringLiteral("record IN (") + match.sql + QStringLiteral(") AND (");
        values << match.values;
    }
    if (field == 0) {
        for (qsizetype i = 0; i < table.allFieldsColumns.size(); ++i) {
            if (i > 0)
                sql += QStringLiteral(" OR ");
            sql += searched(table.allFieldsColumns[i]);
        }
    } else {
        sql += searched(table.searchFields[std::size_t(field - 1)].column);
    }
    if (!match.sql.isEmpty())
        sql += QLatin1Char(')');
    if (comparesByValue) // a comparison, which never has a match
        values << typed.value;
    return {sql + shape.searchOrder, values, {}};
}

} // namespace

SqlQuery buildSearchQuery(const TableInfo& table, int field, const QString& op, const QString& text,
    const QStringList& columns, const ListOrder& order, SearchIndexUse index)
{
    const QString orderBy = listOrderBy(table, order);
    QueryShape shape{table.sqlName, orderBy, orderBy, index};
    // Every row in a list column's order (the table's own included): along the column's index
    // beside the search index, which is complete when the search index is. Record numbers
    // alone come from the index itself; the query still names the table, so that a table gone
    // from the database fails the query as a scan would.
    if (index != SearchIndexUse::Scan && ListOrderIndex::serves(table, order)) {
        const bool recordsOnly = columns == QStringList{QStringLiteral("record")};
        const ListOrderIndex::Walk walk = ListOrderIndex::walk(table, order, false, !recordsOnly);
        shape.everyRowSource = walk.source;
        shape.everyRowOrder = walk.orderBy;
        if (recordsOnly) {
            shape.everyRowSelected
                = ListOrderIndex::tableName(table) + QStringLiteral(".listed AS record");
            shape.everyRowOrder = QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM main.")
                + table.sqlName + QStringLiteral(" WHERE 0)") + walk.orderBy;
        } else if (columns.isEmpty()) {
            shape.everyRowSelected = table.sqlName + QStringLiteral(".*");
        }
    }
    return shapedSearchQuery(table, field, op, text, columns, shape);
}

SqlQuery buildLastRowsQuery(const TableInfo& table, int field, const QString& op,
    const QString& text, const QStringList& columns, int rows, const ListOrder& order)
{
    // Backwards along an index of the list's order, checking each row, until the last rows
    // are found: quick when many rows match. The trigram index is left out, as it would
    // first collect every candidate.
    const QString limit = QStringLiteral(" LIMIT ") + QString::number(rows);
    const ListOrderIndex::Walk walk = ListOrderIndex::walk(table, order, true, true);
    return shapedSearchQuery(table, field, op, text, columns,
        {walk.source, walk.orderBy + limit, walk.orderBy + limit, SearchIndexUse::Scan});
}

} // namespace quorvex
