#include "search/SearchQuery.h"

#include <algorithm>

namespace quorvex {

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

namespace {

// A LIKE pattern of nothing but "%" matches every text, and the columns are searched through
// ifnull(), so no row can fail such a condition.
// Rows with the same sort key follow in record order, so that every run lists them alike.
// A whole list walks the sort column's index. A search reads the table straight through and
// sorts what it keeps ("+" keeps the index out): fetching rows in index order would jump
// all over a large file.
QString orderBy(const TableInfo& table, bool wholeList)
{
    return QStringLiteral(" ORDER BY ") + (wholeList ? QString() : QStringLiteral("+"))
        + table.sortColumn + QStringLiteral(", record");
}

bool matchesEveryRow(const SearchCondition& condition)
{
    return condition.fragment == QLatin1String(" LIKE ?1") && !condition.value.isEmpty()
        && std::all_of(condition.value.cbegin(), condition.value.cend(),
            [](QChar c) { return c == QLatin1Char('%'); });
}

} // namespace

SqlQuery buildSearchQuery(const TableInfo& table, int field, const QString& op, const QString& text,
    const QStringList& columns)
{
    const SearchCondition condition = SetSearchQuery(op, text);
    if (condition.fragment.isEmpty())
        return {{}, {}, QStringLiteral("unknown search operator \"%1\"").arg(op)};
    if (field < 0 || field > int(table.searchFields.size()))
        return {{}, {}, QStringLiteral("unknown search field %1").arg(field)};

    // A NULL column is searched as the empty text it is shown as; compared as itself it
    // would match no condition at all, and a row of NULLs would never be listed.
    auto searched = [&](const QString& column) {
        return QStringLiteral("ifnull(") + column + QStringLiteral(", '')") + condition.fragment;
    };
    const QString selected
        = columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT ") + selected + QStringLiteral(" FROM ") + table.sqlName;
    // Without a condition the whole list is a walk along the sort column's index.
    if (matchesEveryRow(condition))
        return {sql + orderBy(table, true), {}, {}};
    sql += QStringLiteral(" WHERE ");
    if (field == 0) {
        for (qsizetype i = 0; i < table.allFieldsColumns.size(); ++i) {
            if (i > 0)
                sql += QStringLiteral(" OR ");
            sql += searched(table.allFieldsColumns[i]);
        }
    } else {
        sql += searched(table.searchFields[std::size_t(field - 1)].column);
    }
    return {sql + orderBy(table, false), {condition.value}, {}};
}

} // namespace quorvex
