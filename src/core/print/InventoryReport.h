// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppPaths.h"
#include "core/print/PrintedRecord.h"

#include <QString>
#include <functional>
#include <vector>

namespace quorvex {

class Database;

// Which items an inventory report holds: those of one category and of one room (location),
// compared in any letter case; an empty text takes them all.
struct InventoryFilter
{
    QString category;
    QString room;
};

// The items and amounts of one room, or of the whole report.
struct InventoryTotal
{
    QString room;
    int items = 0;
    double price = 0; // what was paid (`cost`)
    double value = 0; // what it is worth now (`resale`)
};

struct InventorySummary
{
    std::vector<InventoryTotal> rooms; // in report order
    InventoryTotal overall;
    QString error; // the database's text when the query failed
};

// One item as the report prints it: its room and its entry.
struct InventoryEntry
{
    QString room;
    PrintedRecord record;
};

// The room an item without a location is listed under.
QString unplacedRoom();

// The count and the totals per room and overall, rooms in report order (by name, as people
// read them, the unplaced last). Amounts that do not read as money count as nothing.
InventorySummary summariseInventory(Database& db, const InventoryFilter& filter);

// Reads the items in report order, room by room and by name within a room, one at a time,
// each as an entry with its picture, the fields an insurer asks for and the names of its
// linked documents. `visit` answers false to stop. Returns the database's text on failure.
QString walkInventory(Database& db, const AppPaths& paths, const InventoryFilter& filter,
    const std::function<bool(const InventoryEntry&)>& visit);

} // namespace quorvex
