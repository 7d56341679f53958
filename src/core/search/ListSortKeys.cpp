// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/ListSortKeys.h"

#include "core/catalog/ColumnKinds.h"
#include "core/rows/RowBuilders.h"
#include "core/text/ListCollation.h"

#include <optional>

namespace quorvex {

namespace {

using namespace Qt::StringLiterals;

QString shownText(const QString& column)
{
    return u"ifnull("_s + column + u", '')"_s;
}

// A number is read as the leading decimal number of its text, 0 when there is none: the way
// the row builders read amounts.
QString numberOf(const QString& column)
{
    return u"CAST("_s + shownText(column) + u" AS REAL)"_s;
}

void addKeys(std::vector<SortKey>& keys, TableId table, const QString& column)
{
    const ColumnKind kind = columnKind(table, column);
    if (kind == ColumnKind::Date) {
        // yyyymmdd from dd/mm/yyyy; no date sorts after every date, either way.
        const QString text = shownText(column);
        keys.push_back({text + u" = ''"_s, false});
        keys.push_back({u"substr(%1, 7, 4) || substr(%1, 4, 2) || substr(%1, 1, 2)"_s.arg(text)});
    } else if (kind == ColumnKind::Number || kind == ColumnKind::Money) {
        keys.push_back({numberOf(column)});
    } else {
        keys.push_back({shownText(column), true, true});
    }
}

// The text of a phone cell, as the address row builder writes it.
QString phoneCell(const char* isPrivate, const char* prefix, const char* number)
{
    const QString privateCase
        = u"WHEN %1 = '1' THEN '*(Private)*' "_s.arg(QLatin1StringView(isPrivate));
    const QString shown = shownText(QLatin1StringView(number));
    if (!prefix)
        return u"CASE "_s + privateCase + u"ELSE "_s + shown + u" END"_s;
    const QString prefixText = shownText(QLatin1StringView(prefix));
    return u"CASE "_s + privateCase + u"WHEN "_s + prefixText + u" = '' THEN "_s + shown
        + u" ELSE '(' || "_s + prefixText + u" || ')-' || "_s + shown + u" END"_s;
}

// Cells the row builders compute instead of copying columns.
std::optional<std::vector<SortKey>> computedCellKeys(TableId table, int listColumn)
{
    if (table == TableId::Addresses) {
        switch (listColumn) {
        case 0: // the name the address form composes or the user typed, kept in `displayas`
            return std::vector<SortKey>{{shownText(u"displayas"_s), true, true}};
        case 2:
            return std::vector<SortKey>{{phoneCell("hprivate", "hprefix", "home"), true, true}};
        case 3:
            return std::vector<SortKey>{{phoneCell("wprivate", "wprefix", "work"), true, true}};
        case 4:
            return std::vector<SortKey>{{phoneCell("mprivate", nullptr, "mobile"), true, true}};
        default:
            return std::nullopt;
        }
    }
    if (table == TableId::Inventory && listColumn == 3) // the price: cost, delivery and tax
        return std::vector<SortKey>{{numberOf(u"cost"_s) + u" + "_s + numberOf(u"delivery"_s)
            + u" + "_s + numberOf(u"tax"_s)}};
    return std::nullopt;
}

} // namespace

QString SortKey::sortedBy() const
{
    return isText ? collated(expression) : expression;
}

QString SortKey::keptAs() const
{
    return isText ? collationKeyOf(expression) : expression;
}

std::vector<SortKey> listSortKeys(TableId table, int listColumn)
{
    const std::vector<QStringList>& cells = listCellColumns(table);
    if (listColumn < 0 || listColumn >= int(cells.size()))
        return {};
    if (auto computed = computedCellKeys(table, listColumn))
        return *computed;
    std::vector<SortKey> keys;
    for (const QString& column : cells[std::size_t(listColumn)])
        addKeys(keys, table, column);
    return keys;
}

bool isSortableListColumn(TableId table, int listColumn)
{
    return !listSortKeys(table, listColumn).empty();
}

ListOrder columnOrder(const TableInfo& table, const ListOrder& order)
{
    if (!order.isTableDefault() && isSortableListColumn(table.id, order.listColumn))
        return order;
    const std::vector<SortKey> own{{shownText(table.sortColumn), true, true}};
    for (int column = 0; column < table.recordListColumn(); ++column) {
        const std::vector<SortKey> keys = listSortKeys(table.id, column);
        if (keys.size() == 1 && keys[0].expression == own[0].expression)
            return {column, false};
    }
    return {};
}

QString listOrderBy(const TableInfo& table, const ListOrder& order)
{
    const ListOrder byColumn = columnOrder(table, order);
    const QString direction = byColumn.descending ? u" DESC"_s : QString();
    const std::vector<SortKey> keys = byColumn.isTableDefault()
        ? std::vector<SortKey>{{shownText(table.sortColumn), true, true}}
        : listSortKeys(table.id, byColumn.listColumn);
    QString clause = u" ORDER BY "_s;
    for (const SortKey& key : keys)
        clause += key.sortedBy() + (key.followsDirection ? direction : QString()) + u", "_s;
    // Rows that show the same text keep the order they were saved in.
    return clause + u"record"_s + direction;
}

} // namespace quorvex
