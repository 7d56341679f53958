#include "search/ListSortKeys.h"

#include "rows/RowBuilders.h"

#include <optional>

namespace quorvex {

namespace {

using namespace Qt::StringLiterals;

// Columns holding a date as "dd/mm/yyyy", and columns holding a typed number.
bool isDateColumn(const QString& column)
{
    static const QStringList dates{
        u"added"_s, u"purchased"_s, u"boughton"_s, u"duedate"_s, u"borrowedon"_s, u"returnedon"_s};
    return dates.contains(column);
}

bool isNumberColumn(const QString& column)
{
    static const QStringList numbers{u"voltage"_s, u"price"_s};
    return numbers.contains(column);
}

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

void addKeys(std::vector<SortKey>& keys, const QString& column)
{
    if (isDateColumn(column)) {
        // yyyymmdd from dd/mm/yyyy; no date sorts after every date, either way.
        const QString text = shownText(column);
        keys.push_back({text + u" = ''"_s, false});
        keys.push_back({u"substr(%1, 7, 4) || substr(%1, 4, 2) || substr(%1, 1, 2)"_s.arg(text)});
    } else if (isNumberColumn(column)) {
        keys.push_back({numberOf(column)});
    } else {
        keys.push_back({shownText(column)});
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
            return std::vector<SortKey>{{shownText(u"displayas"_s)}};
        case 2:
            return std::vector<SortKey>{{phoneCell("hprivate", "hprefix", "home")}};
        case 3:
            return std::vector<SortKey>{{phoneCell("wprivate", "wprefix", "work")}};
        case 4:
            return std::vector<SortKey>{{phoneCell("mprivate", nullptr, "mobile")}};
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

std::vector<SortKey> listSortKeys(TableId table, int listColumn)
{
    const std::vector<QStringList>& cells = listCellColumns(table);
    if (listColumn < 0 || listColumn >= int(cells.size()))
        return {};
    if (auto computed = computedCellKeys(table, listColumn))
        return *computed;
    std::vector<SortKey> keys;
    for (const QString& column : cells[std::size_t(listColumn)])
        addKeys(keys, column);
    return keys;
}

bool isSortableListColumn(TableId table, int listColumn)
{
    return !listSortKeys(table, listColumn).empty();
}

QString listOrderBy(const TableInfo& table, const ListOrder& order, ListScope scope)
{
    const std::vector<SortKey> keys = order.isTableDefault()
        ? std::vector<SortKey>{}
        : listSortKeys(table.id, order.listColumn);
    // The whole table in its own order walks the sort column's index. A search reads the
    // table straight through and sorts what it keeps ("+" keeps the index out): fetching rows
    // in index order would jump all over a large file.
    if (keys.empty())
        return u" ORDER BY "_s + (scope == ListScope::WholeTable ? QString() : u"+"_s)
            + table.sortColumn + u", record"_s;
    const QString direction = order.descending ? u" DESC"_s : QString();
    QString clause = u" ORDER BY "_s;
    for (const SortKey& key : keys)
        clause += key.expression + (key.followsDirection ? direction : QString()) + u", "_s;
    // Rows that show the same text keep the order they were saved in.
    return clause + u"record"_s + direction;
}

QString sortIndexName(const TableInfo& table)
{
    return table.sqlName + u"_by_"_s + table.sortColumn;
}

} // namespace quorvex
