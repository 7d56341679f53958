// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/LastScreen.h"

#include "core/db/Database.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchIndexQuery.h"
#include "core/search/SearchQuery.h"

#include <algorithm>

namespace quorvex {

namespace {

// Whether the search index, complete on the connection, narrows a search to fewer than
// `limit` candidates: counting them stops at the limit.
bool hasFewCandidates(Database& db, const TableInfo& table, int field, const QString& op,
    const QString& text, int limit)
{
    const IndexCandidates match = searchIndexMatch(table, field, SetSearchQuery(op, text), 1);
    if (match.sql.isEmpty())
        return false;
    // A row found in two parts of the index counts twice: the count errs towards many.
    const QString candidates = db.scalar(QStringLiteral("SELECT count(*) FROM (") + match.sql
            + QStringLiteral(" LIMIT ") + QString::number(limit) + QLatin1Char(')'),
        match.values);
    return candidates.toLongLong() < limit;
}

} // namespace

bool hasLastScreen(const TableInfo& table, const ListOrder& order)
{
    return ListOrderIndex::serves(table, order) && !table.keepsRunningTotal;
}

std::optional<ListRecords> collectLastScreen(Database& db, const TableInfo& table, int field,
    const QString& op, const QString& text, const ListOrder& order, const StopRequest& stop,
    const LastScreenLimits& limits)
{
    const SearchIndexUse index = searchIndexUseFor(db, table);
    if (!ListOrderIndex::serves(table, order) || index == SearchIndexUse::Scan)
        return std::nullopt;
    const QString highest = db.scalar(QStringLiteral("SELECT max(record) FROM ") + table.sqlName);
    if (highest.toLongLong() < limits.smallestTable
        || (index == SearchIndexUse::Indexed
            && hasFewCandidates(db, table, field, op, text, limits.fewestCandidates)))
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limits.budget;
    const StopRequest stopOrOverBudget
        = [&] { return (stop && stop()) || std::chrono::steady_clock::now() >= deadline; };
    const SqlQuery query = buildLastRowsQuery(
        table, field, op, text, {QStringLiteral("record")}, limits.rows, order);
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
