// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/status/StatusMessage.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

// The status-bar field a message kind writes: 0 messages, 1 total, 2 item count; -1 none.
int statusField(StatusKind kind);
// The text the field shows for a message: "Information: " / "Error: " + text, the count
// with "Item" or "Items", "Total " + text, or empty to clear the total.
QString statusFieldText(StatusKind kind, const QString& message);

// The summary of a highlighted row of a table from the row's cell texts (TableInfo::summary).
QString GetStatusBarString(TableId table, const QStringList& cells);

// The row count (kind 3) and the running total (kind 4: to the cent, written by
// GetCurrency).
StatusMessage countMessage(int count);
StatusMessage totalMessage(double runningTotal, const QLocale& locale = QLocale());

// What the list and its status bar must show after a load or a changed row.
struct ListUpdate
{
    int highlightRow = -1; // the row to select and scroll to; -1 leaves the selection alone
    int scrollToRow = -1; // a row to bring into view without selecting it; -1 for none
    std::vector<StatusMessage> messages; // in the order they are written
};

// The end of every load: the last row highlighted, its summary, the count, and for priced
// tables the total. `lastRowCells` are the cells of the last row (unused when count is 0).
ListUpdate DisplayDataCommon(const TableInfo& table, int count, const QStringList& lastRowCells,
    double runningTotal, const QLocale& locale = QLocale());

} // namespace quorvex
