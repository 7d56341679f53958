#pragma once

#include "app/AppPaths.h"
#include "db/Backup.h"
#include "db/Database.h"
#include "forms/FormState.h"
#include "prefs/Preferences.h"

#include <QDate>
#include <QString>

namespace quorvex {

// The state the whole program shares, owned by the application and passed by reference.
// Tests build their own.
struct AppContext
{
    AppPaths paths;
    Preferences prefs;
    Database db;          // Connection
    DatabaseOrigin databaseOrigin = DatabaseOrigin::Existing; // of the start-up database file
    FormState form;
    QString currentTable; // CurrentTable: a table title, or any other text for none
    QDate today;          // the start-up day; TodayDate is its "dd/MM/yyyy" text
};

} // namespace quorvex
