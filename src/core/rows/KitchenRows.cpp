// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/RowBuilders.h"
#include "core/rows/RowParts.h"
#include "core/text/Money.h"
#include "core/text/TextUtils.h"

namespace quorvex {

using namespace rowparts;

// Builds the list rows of recipes and shopping items, and works out the amount a shopping item
// adds to the running total. A recipe row is a plain copy of its columns. A shopping row shows the
// `price` column but takes its amount from `total`, so the visible prices need not add up to the
// running total.
void DisplayRecipeString(const RecordView& record, const RowContext&, ListRow& row)
{
    static const TableId t = TableId::Recipes;
    static const int title = column(t, "title"), author = column(t, "author"),
                     category = column(t, "category"), recordNo = column(t, "record");
    row.clear();
    for (int c : {title, author, category, recordNo})
        addColumn(row, record, c);
    row.icons[0] = RowIcon::Recipe;
    applyListColours(row);
}

// A `total` that parseMoney cannot read counts as 0, so one bad entry does not stop the sum.
double shoppingAmount(const RecordView& record, const RowContext& context)
{
    // The total counts what was paid after discounts, the price cell what was asked.
    static const int total = column(TableId::Shopping, "total");
    return parseMoney(record.text(total), context.locale).value_or(0);
}

void DisplayShoppingString(const RecordView& record, const RowContext& context, ListRow& row)
{
    static const TableId t = TableId::Shopping;
    static const int item = column(t, "item"), category = column(t, "category"),
                     brand = column(t, "brand"), boughtfrom = column(t, "boughtfrom"),
                     boughton = column(t, "boughton"), price = column(t, "price"),
                     recordNo = column(t, "record");
    row.clear();
    for (int c : {item, category, brand, boughtfrom, boughton})
        addColumn(row, record, c);
    // An empty price still ends its cell, which keeps the record number in cell 6.
    if (!record.isEmpty(price))
        row.addCell(GetCurrency(record.text(price), context.locale));
    else
        row.endCell();
    addColumn(row, record, recordNo);
    row.amount = shoppingAmount(record, context);
    row.icons[0] = RowIcon::Shopping;
    applyListColours(row);
    // Cells 4 and 5 are `boughton` and `price`, counted from the appends above. Set after
    // applyListColours so that these colours have the last word.
    row.foreground[4] = ListColours::ShoppingDate;
    row.foreground[5] = ListColours::ShoppingPrice;
}

} // namespace quorvex
