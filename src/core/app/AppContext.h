// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AppPaths.h"
#include "catalog/TableCatalog.h"
#include "db/Backup.h"
#include "db/Database.h"
#include "forms/FormState.h"
#include "prefs/Preferences.h"

#include <QDate>
#include <optional>

namespace quorvex {

// The state the whole program shares, owned by the application and passed by reference.
// Tests build their own.
struct AppContext
{
    AppPaths paths;
    Preferences prefs;
    Database db; // Connection
    DatabaseOrigin databaseOrigin = DatabaseOrigin::Existing; // of the start-up database file
    FormState form;
    std::optional<TableId> currentTable; // CurrentTable: none until a table is chosen
    QDate today; // the start-up day; TodayDate is its "dd/MM/yyyy" text
};

} // namespace quorvex
