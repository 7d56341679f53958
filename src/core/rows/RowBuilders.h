// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/rows/ListRow.h"
#include "core/rows/RecordView.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>
#include <vector>

namespace quorvex {

// What a row builder needs beside the record.
struct RowContext
{
    QDate today; // TodayDate: the lending clocks compare against it
    QLocale locale = QLocale(); // the currency format of prices: the user's locale
    // Whether a file or directory exists at a path; documents get the present or missing
    // icon from it. Empty means the real file system.
    std::function<bool(const QString&)> pathExists;
};

// The text colours of the master list.
namespace ListColours {
inline const QColor First{0, 0, 0};
inline const QColor Second{167, 48, 88};
inline const QColor Other{8, 10, 247};
inline const QColor CustomName{254, 2, 1};
inline const QColor ShoppingDate{87, 148, 92};
inline const QColor ShoppingPrice{247, 7, 8};
} // namespace ListColours

// The row builders: each composes one master-list row of its table from a record (declared
// column order, `record` last) into `row`, which is cleared first.
void DisplayAddressString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayBatteryString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayBookString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayDocumentString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayGadgetString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayInventoryString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayLendingString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayRecipeString(const RecordView& record, const RowContext& context, ListRow& row);
void DisplayShoppingString(const RecordView& record, const RowContext& context, ListRow& row);

using RowBuilder = void (*)(const RecordView&, const RowContext&, ListRow&);
RowBuilder rowBuilderFor(TableId table);

// The columns a table's row builder reads, `record` among them: all a master-list query has
// to select, sort and carry.
const QStringList& rowColumns(TableId table);

// Per visible list cell of a table, the SQL columns whose values the cell shows, in the
// order they appear in it. A cell the builder computes (a composed name, a sum) names none.
const std::vector<QStringList>& listCellColumns(TableId table);

// The amount a row adds to the running total of a priced table (0 for the other tables), by
// the rule its row builder uses, and the columns that rule reads.
double inventoryAmount(const RecordView& record);
double shoppingAmount(const RecordView& record, const RowContext& context);
double rowAmount(TableId table, const RecordView& record, const RowContext& context);
const QStringList& amountColumns(TableId table);

// Convenience for record forms: the row of a record given as texts.
ListRow buildListRow(TableId table, const QStringList& record, const RowContext& context);

// The phone text of an address cell: "*(Private)*" when private is "1", the number alone
// without a prefix, else "(" prefix ")-" number.
QString phoneText(const QString& isPrivate, const QString& prefix, const QString& number);

// The clock of a lending row's due-date cell.
RowIcon lendingClock(const QString& dueDate, const QString& returnedOn, const QDate& today);

} // namespace quorvex
