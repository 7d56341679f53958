// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace quorvex {

enum class TableId
{
    Addresses,
    Batteries,
    Books,
    Documents,
    Gadgets,
    Inventory,
    Lending,
    Recipes,
    Shopping
};
inline constexpr int TableCount = int(TableId::Shopping) + 1;

struct ListColumn
{
    QString title;
    int width;
};

// One entry of the search-field selector after "All fields".
struct SearchField
{
    QString label;
    QString column;
};

// One part of the status-bar summary of a highlighted row: the label and the list cell
// whose text follows it ("Type: " and cell 1 of a battery row).
struct SummaryPart
{
    QString label;
    int cell;
};

// Which table-specific commands are disabled while a table is current.
struct CommandStates
{
    bool batchImportDisabled;
    bool lendDisabled;
    bool runDocumentDisabled;
    bool postcodeUpdateDisabled;
};

// Everything the shared code knows about one of the nine record tables.
struct TableInfo
{
    TableId id;
    QString title; // as listed in the table selector
    QString sqlName; // the SQL table
    QString caption; // the label above the master list
    std::vector<ListColumn> listColumns; // the master list's columns, "Record" (width 0) last
    std::vector<SearchField> searchFields;
    QStringList allFieldsColumns; // searched by "All fields", in this order
    QString sortColumn;
    QString lastSearchKey; // preference key of the table's last search text
    QString helpTopic;
    std::vector<SummaryPart> summary; // GetStatusBarString's parts, in order
    bool keepsRunningTotal = false; // sums its rows' amounts and shows the total (RunningTotal)
    CommandStates commands;
    QString deletedText{}; // the fixed text every save writes into `deleted`
    QStringList columns{}; // every SQL column in declared order, `record` last

    // Index of the hidden "Record" column of the master list.
    int recordListColumn() const { return int(listColumns.size()) - 1; }
    // Index of a SQL column in declared order, -1 when the table has none of that name.
    int columnIndex(const QString& column) const { return int(columns.indexOf(column)); }
};

// The nine tables in table-selector order.
std::span<const TableInfo> tableCatalog();
const TableInfo& tableInfo(TableId id);
// The table listed under a title; nullptr for any other text. For the edges where a table
// arrives as its title (the table selector, the preferences).
const TableInfo* findTableByTitle(const QString& title);
const TableInfo* findTableBySqlName(const QString& sqlName);

// The nine table titles in selector order.
QStringList tableTitles();

// With no table current every command is enabled.
CommandStates commandStatesFor(std::optional<TableId> table);

} // namespace quorvex
