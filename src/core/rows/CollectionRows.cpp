// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/RowBuilders.h"
#include "core/rows/RowParts.h"
#include "core/rtf/NoteText.h"
#include "core/text/Money.h"

namespace quorvex {

using namespace rowparts;

// Builds the list rows of batteries, books, gadgets and inventory items. The builders share one
// pattern: clear the row, append columns as cells in list order, end with the record number, and
// set the icon of cell 0 and the colours. A cell's position comes solely from the order of the
// appends, so reordering a loop moves columns in the list. Inventory adds a computed price, and
// the same sum becomes the row's amount.
void DisplayBatteryString(const RecordView& record, const RowContext&, ListRow& row)
{
    static const TableId t = TableId::Batteries;
    static const int size = column(t, "size"), type = column(t, "type"), brand = column(t, "brand"),
                     voltage = column(t, "voltage"), rechargeable = column(t, "rechargeable"),
                     lifetime = column(t, "lifetime"), note = column(t, "note"),
                     recordNo = column(t, "record");
    row.clear();
    for (int c : {size, type, brand, voltage, rechargeable, lifetime})
        addColumn(row, record, c);
    // The note is the seventh cell and the record number the eighth, which is exactly
    // MaxListCells; one more cell here would end the program.
    row.addCell(notePlainLine(record.text(note)));
    addColumn(row, record, recordNo);
    row.icons[0] = RowIcon::Battery;
    applyListColours(row);
}

// Also serves as the fallback of rowBuilderFor for an id that its switch does not name.
void DisplayBookString(const RecordView& record, const RowContext&, ListRow& row)
{
    static const TableId t = TableId::Books;
    static const int title = column(t, "title"), author = column(t, "author"),
                     publisher = column(t, "publisher"), recordNo = column(t, "record");
    row.clear();
    for (int c : {title, author, publisher, recordNo})
        addColumn(row, record, c);
    row.icons[0] = RowIcon::Book;
    applyListColours(row);
}

void DisplayGadgetString(const RecordView& record, const RowContext&, ListRow& row)
{
    static const TableId t = TableId::Gadgets;
    static const int item = column(t, "item"), owner = column(t, "owner"),
                     category = column(t, "category"), room = column(t, "room"),
                     purchased = column(t, "purchased"), recordNo = column(t, "record");
    row.clear();
    for (int c : {item, owner, category, room, purchased, recordNo})
        addColumn(row, record, c);
    row.icons[0] = RowIcon::Gadget;
    applyListColours(row);
}

// Adds the leading numbers of three columns, where an empty or non-numeric one counts as 0:
// "12.50", "3" and "" give 15.5. The columns read here must stay the same as those amountColumns
// lists for this table.
double inventoryAmount(const RecordView& record)
{
    static const TableId t = TableId::Inventory;
    static const int cost = column(t, "cost"), delivery = column(t, "delivery"),
                     tax = column(t, "tax");
    return record.number(cost) + record.number(delivery) + record.number(tax);
}

void DisplayInventoryString(const RecordView& record, const RowContext& context, ListRow& row)
{
    static const TableId t = TableId::Inventory;
    static const int itemname = column(t, "itemname"), boughton = column(t, "boughton"),
                     supplier = column(t, "supplier"), active = column(t, "active"),
                     recordNo = column(t, "record");
    row.clear();
    for (int c : {itemname, boughton, supplier})
        addColumn(row, record, c);
    const double price = inventoryAmount(record);
    // A zero sum shows as an empty cell, but the cell must still be ended, or the record number
    // would move from cell 4 to cell 3.
    if (price != 0)
        row.addCell(formatMoney(price, context.locale));
    else
        row.endCell();
    addColumn(row, record, recordNo);
    row.amount = price;
    // The match is exact and case-sensitive, so an empty value or "no" keeps the normal icon.
    row.icons[0] = record.equals(active, QLatin1StringView("No")) ? RowIcon::InventoryInactive
                                                                  : RowIcon::Inventory;
    applyListColours(row);
}

} // namespace quorvex
