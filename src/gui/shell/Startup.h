// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppContext.h"
#include "gui/platform/Platform.h"
#include "gui/shell/ShellHooks.h"

#include <QDate>
#include <QString>
#include <memory>

namespace quorvex {

class MainWindow;
class WindowSnapper;

struct StartupOptions
{
    QString programDir; // empty: the working directory
    QDate today = QDate::currentDate(); // TodayDate's day
    // Searches run off the window's thread: the window is shown at once and the list of the
    // last table follows.
    bool backgroundSearches = true;
};

// The program once started: the main window and the snapping of all windows.
struct StartedShell
{
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<WindowSnapper> snapper;
    StartedShell();
    ~StartedShell();
    StartedShell(StartedShell&&) noexcept;
    StartedShell& operator=(StartedShell&&) noexcept;
};

// The start-up sequence: paths and directories, preferences, the main window with its menu,
// shortcuts, tips and selectors, the title, the database, the list of the last table, and
// the fade-in with the focus in the search text. A database that cannot be opened is
// reported in a message box and the window comes up without a connection; one that fails
// its quick check is reported with the newest good weekday backup offered instead.
StartedShell RunStartup(AppContext& context, const Platform& platform, ShellHooks hooks,
    const StartupOptions& options = {});

// The exit sequence: the preferences are written, the backup is made when "Backup database
// on exit" is the text "1" (a refused one is also shown in a message box), the copies kept
// to undo deletes are forgotten, and the main window closes with a fade.
void RunExitSequence(AppContext& context, MainWindow& window);

} // namespace quorvex
