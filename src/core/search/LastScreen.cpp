#include "search/LastScreen.h"

#include "db/Database.h"
#include "search/SearchQuery.h"

#include <algorithm>

namespace quorvex {

bool hasLastScreen(const TableInfo& table, const ListOrder& order)
{
    return order.isTableDefault() && !table.keepsRunningTotal;
}

std::optional<ListRecords> collectLastScreen(Database& db, const TableInfo& table, int field,
    const QString& op, const QString& text, const StopRequest& stop, const LastScreenLimits& limits)
{
    const QString highest = db.scalar(QStringLiteral("SELECT max(record) FROM ") + table.sqlName);
    if (highest.toLongLong() < limits.smallestTable)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limits.budget;
    const StopRequest stopOrOverBudget
        = [&] { return (stop && stop()) || std::chrono::steady_clock::now() >= deadline; };
    const SqlQuery query
        = buildLastRowsQuery(table, field, op, text, {QStringLiteral("record")}, limits.rows);
    // Without running totals no row builder is asked for an amount.
    ListRecords found = collectListRecords(db, table, query, {}, stopOrOverBudget);
    if (!found.error.isEmpty())
        return std::nullopt;
    std::reverse(found.records.begin(), found.records.end());
    // Fewer rows than a screen are the whole list.
    found.lastRowsOnly = int(found.records.size()) == limits.rows;
    return found;
}

} // namespace quorvex
