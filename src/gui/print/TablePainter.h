// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintedTable.h"
#include "gui/print/PrintProgress.h"

class QPainter;
class QPagedPaintDevice;

namespace quorvex {

// Paints a table on as many pages as it needs: the title block on the first page, the
// column headings at the top of every page, cells wrapped to their column's width (a row
// taller than a page goes on over the next), the closing lines after the last row, and page
// numbers. Rows are read one at a time. Returns false when `progress` stopped it.
bool paintTable(QPainter& painter, QPagedPaintDevice& device, const PrintedTable& table,
    const PrintProgress& progress = {});

} // namespace quorvex
