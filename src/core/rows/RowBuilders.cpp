#include "rows/RowBuilders.h"

#include "rows/RowParts.h"

#include <array>

namespace quorvex {

RowBuilder rowBuilderFor(TableId table)
{
    switch (table) {
    case TableId::Addresses:
        return &DisplayAddressString;
    case TableId::Batteries:
        return &DisplayBatteryString;
    case TableId::Books:
        return &DisplayBookString;
    case TableId::Documents:
        return &DisplayDocumentString;
    case TableId::Gadgets:
        return &DisplayGadgetString;
    case TableId::Inventory:
        return &DisplayInventoryString;
    case TableId::Lending:
        return &DisplayLendingString;
    case TableId::Recipes:
        return &DisplayRecipeString;
    case TableId::Shopping:
        return &DisplayShoppingString;
    }
    return &DisplayBookString;
}

const QStringList& rowColumns(TableId table)
{
    static const std::array<QStringList, TableCount> columns = [] {
        std::array<QStringList, TableCount> all;
        for (const TableInfo& info : tableCatalog()) {
            // One run on an empty record makes the builder look up its columns.
            const QStringList empty;
            RowContext context;
            context.pathExists = [](const QString&) { return false; };
            ListRow row;
            rowBuilderFor(info.id)(RecordView(empty), context, row);
            all[std::size_t(info.id)] = rowparts::columnsLookedUp(info.id);
        }
        return all;
    }();
    return columns[std::size_t(table)];
}

double rowAmount(TableId table, const RecordView& record, const RowContext& context)
{
    switch (table) {
    case TableId::Inventory:
        return inventoryAmount(record);
    case TableId::Shopping:
        return shoppingAmount(record, context);
    default:
        return 0;
    }
}

const QStringList& amountColumns(TableId table)
{
    static const QStringList none;
    static const QStringList inventory{
        QStringLiteral("cost"), QStringLiteral("delivery"), QStringLiteral("tax")};
    static const QStringList shopping{QStringLiteral("total")};
    switch (table) {
    case TableId::Inventory:
        return inventory;
    case TableId::Shopping:
        return shopping;
    default:
        return none;
    }
}

ListRow buildListRow(TableId table, const QStringList& record, const RowContext& context)
{
    ListRow row;
    rowBuilderFor(table)(RecordView(record), context, row);
    return row;
}

} // namespace quorvex
