// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/rows/ListStatus.h"
#include "core/rows/RowBuilders.h"
#include "core/search/LastScreen.h"
#include "core/search/ListRecords.h"
#include "core/search/SearchQuery.h"
#include "core/search/SearchRequest.h"
#include "gui/shell/MasterListModel.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace quorvex {

// The row builders' context for the running program: TodayDate and the real file system.
RowContext rowContext(const AppContext& context);

// The list query of a search, built for the connection it runs on: through the search index
// where that connection has it attached. The raw text is kept as the table's last search text.
ListQueryFor listQueryFor(
    AppContext& context, const TableInfo& table, const SearchRequest& request);

// The search's last screen, shown first by the searches in the background; empty when the
// list's order or running total rule it out.
LastScreenFor lastScreenFor(const TableInfo& table, const SearchRequest& request);

// Runs the search of a table (Search<Table> and Display<Table>Data of every table, one path):
// builds the query with bound values, keeps the raw text as the table's last search text, and
// loads the result into the model in one reset. A query the
// database rejects leaves the list empty and returns "Error: " with the database's text.
ListUpdate searchTable(AppContext& context, const TableInfo& table, const SearchRequest& request,
    MasterListModel& model);
// The search of CurrentTable (SelectSearchMode); with no table current it does nothing.
ListUpdate searchCurrentTable(
    AppContext& context, const SearchRequest& request, MasterListModel& model);

// Reads the rows of some records of a table from `db` for the model, built by the table's
// row builder.
MasterListModel::PageSource pageSource(Database& db, const TableInfo& table, RowContext rows);

// Shows what a list query found: the model takes the record numbers in one reset and reads
// their rows from `db` as they are shown; the load ends like every load (DisplayDataCommon,
// whose summary reads the last row). A failed query leaves the list empty and returns the
// error. Used by the searches of both runners, here and in the background. A last screen
// found ahead of the whole list is shown with its last row highlighted and its summary; the
// count and the total wait for the whole list.
ListUpdate showListRecords(MasterListModel& model, Database& db, const TableInfo& table,
    ListRecords found, const RowContext& rows);

// The list loader: runs a list query (any query over the table that selects `record`, and
// for priced tables the columns their total reads) and shows its rows.
ListUpdate displayListData(Database& db, const TableInfo& table, const SqlQuery& query,
    const RowContext& rows, MasterListModel& model);

// For the record forms after a save. `record` holds the table's columns in declared order
// (`record` last); `highlightedRow` is the list's selected row (-1 for none), whose summary
// is shown again; priced tables show their total again.
// Row mode 1: appends the row at the end (batteries also scroll to it) and shows the new
// count.
ListUpdate appendListRow(MasterListModel& model, const TableInfo& table, const QStringList& record,
    const RowContext& rows, int highlightedRow);
// Row mode 2: rewrites the row in place, its record number unchanged.
ListUpdate rewriteListRow(MasterListModel& model, const TableInfo& table, int row,
    const QStringList& record, const RowContext& rows, int highlightedRow);

} // namespace quorvex
