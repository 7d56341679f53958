// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintedTable.h"

#include <QDate>

namespace quorvex {

class MasterListModel;
struct SearchRequest;

// The master list as it shows now, to put on paper: its rows in their order (read from the
// model page by page), its columns and headings, the search and order in the title, and the
// count and, for priced tables, the total as the status bar shows them.
PrintedTable printedList(const MasterListModel& model, const TableInfo& table,
    const SearchRequest& request, const QDate& printedOn);

} // namespace quorvex
