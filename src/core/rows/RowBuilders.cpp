#include "rows/RowBuilders.h"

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

ListRow buildListRow(TableId table, const QStringList& record, const RowContext& context)
{
    ListRow row;
    rowBuilderFor(table)(RecordView(record), context, row);
    return row;
}

} // namespace quorvex
