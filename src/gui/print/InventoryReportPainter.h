// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppPaths.h"
#include "core/print/InventoryReport.h"
#include "gui/print/PageCursor.h"
#include "gui/print/PrintProgress.h"

#include <QDate>

class QPainter;

namespace quorvex {

class Database;

// What the cover of an inventory report says besides the count.
struct InventoryCover
{
    QString owner; // "Base owner name" of the setup
    QDate date;
    InventoryFilter filter;
};

// Paints the inventory report: a cover page with the owner, the date, the number of items
// and what was chosen; then room by room each item's entry (picture, fields, linked
// documents) and the room's totals; then the totals of every room and overall. Items are
// read one at a time. Returns false when `progress` stopped it or the database failed
// (`error` then says why).
bool paintInventoryReport(QPainter& painter, const PageTarget& target, Database& db,
    const AppPaths& paths, const InventoryCover& cover, const PrintProgress& progress,
    QString* error = nullptr);

} // namespace quorvex
