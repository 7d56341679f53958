// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppPaths.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Backup.h"
#include "core/db/Database.h"
#include "core/forms/FormState.h"
#include "core/prefs/Preferences.h"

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
