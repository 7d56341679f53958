// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/RowBuilders.h"

#include "core/rows/RowParts.h"

#include <array>

namespace quorvex {

// Ties each table to its row builder and derives from the builders which columns they use. Two
// tables of column names are made by running every catalogued builder once on a prepared record,
// so they follow the builders without a second list to maintain. They are filled on first use and
// kept for the rest of the program. The column lists behind the amounts, in contrast, are written
// by hand and must be kept in step with the amount functions.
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
            // Given so that the document builder does not fall back on the real file system during
            // this trial run.
            context.pathExists = [](const QString&) { return false; };
            ListRow row;
            // The builders look up their columns unconditionally. A lookup placed in a branch that
            // an empty record does not take would be missing from the result.
            rowBuilderFor(info.id)(RecordView(empty), context, row);
            all[std::size_t(info.id)] = rowparts::columnsLookedUp(info.id);
        }
        return all;
    }();
    return columns[std::size_t(table)];
}

const std::vector<QStringList>& listCellColumns(TableId table)
{
    static const std::array<std::vector<QStringList>, TableCount> cells = [] {
        std::array<std::vector<QStringList>, TableCount> all;
        for (const TableInfo& info : tableCatalog()) {
            // Every column holds a character of its own, taken from the private use area, so
            // that a cell's text spells out which columns it copied and in which order.
            constexpr char16_t FirstMark = 0xE000;
            QStringList marked;
            for (qsizetype c = 0; c < info.columns.size(); ++c)
                marked << QString(QChar(char16_t(FirstMark + c)));
            RowContext context;
            // The marked path names no real file, so the check is answered here without touching
            // the disk.
            context.pathExists = [](const QString&) { return false; };
            const ListRow row = buildListRow(info.id, marked, context);
            std::vector<QStringList>& columns = all[std::size_t(info.id)];
            for (int cell = 0; cell < row.cellCount - 1; ++cell) { // the record cell is hidden
                QStringList shown;
                for (const QChar ch : row.cell(cell)) {
                    // Characters outside the marks, such as the brackets around a phone prefix,
                    // are skipped. A home phone cell therefore yields `hprefix` and `home`; its
                    // private flag is only tested, never copied. The address name cell stays
                    // empty, because a mark in `custom` is neither "0" nor "1".
                    const qsizetype c = ch.unicode() - FirstMark;
                    if (c >= 0 && c < info.columns.size())
                        shown << info.columns[c];
                }
                columns.push_back(shown);
            }
        }
        return all;
    }();
    return cells[std::size_t(table)];
}

// Gives the amount without building the row, through the same functions the builders call, so both
// agree.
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

// Returns references to function statics, which stay valid after the call.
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
    // The view only points at `record`, which outlives this call, and the finished row holds its
    // own text.
    rowBuilderFor(table)(RecordView(record), context, row);
    return row;
}

} // namespace quorvex
