// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/rows/RowBuilders.h"
#include "core/search/SearchQuery.h"

#include <QString>
#include <functional>
#include <vector>

namespace quorvex {

class Database;

// What a list query found: the record numbers of its rows in list order and, for priced
// tables, the sum of their amounts (RunningTotal over the whole result).
struct ListRecords
{
    std::vector<qint64> records;
    double total = 0;
    QString error; // the database's text when the query failed
    bool cancelled = false; // stopped because a newer search was asked for
    // Only the last rows of the list, found ahead of the whole list that follows; the count
    // and total are not known yet.
    bool lastRowsOnly = false;
    // The search index failed to answer: the rows come from a scan of the table.
    bool sideFileFailed = false;
};

// The master-list query of a search: the record numbers in the list's order and the columns
// the running total reads; the rows themselves are read page by page as they are shown.
SqlQuery listRecordsQuery(const TableInfo& table, int field, const QString& op, const QString& text,
    const ListOrder& order = {}, SearchIndexUse index = SearchIndexUse::Scan);

// A list query built for the connection it is to run on.
using ListQueryFor = std::function<SqlQuery(const Database& db)>;

// Asked now and then while a query runs; true stops the query.
using StopRequest = std::function<bool()>;

// Runs a list query, any query over the table that selects `record` (and, for priced tables,
// the columns of amountColumns()), and collects its record numbers in order.
ListRecords collectListRecords(Database& db, const TableInfo& table, const SqlQuery& query,
    const RowContext& rows, const StopRequest& stop = {});

} // namespace quorvex
