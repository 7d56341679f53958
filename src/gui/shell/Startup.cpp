// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/Startup.h"

#include "core/backup/FolderBackup.h"
#include "core/db/Schema.h"
#include "core/prefs/PreferencesFile.h"
#include "core/undo/DeleteUndo.h"
#include "gui/shell/DamagedDatabase.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/StatusBar.h"
#include "gui/widgets/ListGadgets.h"
#include "gui/widgets/WindowBehaviour.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

namespace quorvex {

namespace {

// A first start names the folder it made, before whatever the empty list said.
void sayWhereTheNewDataFolderIs(StatusBar& status, const AppPaths& paths)
{
    // Read before SetStat below overwrites the field.
    const QString said = status.fieldText(0);
    const QString info = QStringLiteral("Information: ");
    QString folder = paths.shownProgramDir();
    // The size check keeps a bare "/" whole; "/home/data/" becomes "/home/data".
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString text = QStringLiteral("New data folder ") + folder;
    // The old message is joined without its prefix, so "Information: No items" after folder /data
    // gives "New data folder /data. No items". A text without that prefix is dropped.
    if (said.startsWith(info))
        text += QStringLiteral(". ") + said.mid(info.size());
    status.SetStat(text, StatusKind::Info);
}

} // namespace

// These members are defined here and not in the header, because the header only forward-declares
// MainWindow and WindowSnapper, and a unique_ptr needs the complete type to delete its object.
StartedShell::StartedShell() = default;
StartedShell::~StartedShell() = default;
StartedShell::StartedShell(StartedShell&&) noexcept = default;
StartedShell& StartedShell::operator=(StartedShell&&) noexcept = default;

StartedShell RunStartup(
    AppContext& context, const Platform& platform, ShellHooks hooks, const StartupOptions& options)
{
    context.today = options.today;
    context.form = {};
    // The paths come first: the directories, the preferences file and the database file are all
    // found through them.
    context.paths = AppPaths::forProgramDir(options.programDir);
    context.paths.createDirectories();
    // Read before the window and the snapper are made, since the steps below depend on these
    // values.
    context.prefs = ReadPreferencesFile(context.paths.preferencesFile);

    StartedShell shell;
    shell.window = std::make_unique<MainWindow>(context, platform, std::move(hooks));
    MainWindow& window = *shell.window;

    // Values other than 1 and 0 leave the tool bar as the window's constructor set it up.
    if (context.prefs.toolBarOn == 1)
        window.setToolBarShown(true);
    else if (context.prefs.toolBarOn == 0)
        window.setToolBarShown(false);

    window.attachToolTips();
    LoadListIconImage(window.masterList());
    shell.snapper = std::make_unique<WindowSnapper>(context.prefs);
    // Installed on the application, the filter sees the events of all windows. Moving the returned
    // shell keeps it valid, because the unique_ptr hands over the same snapper object.
    if (qApp)
        qApp->installEventFilter(shell.snapper.get());

    window.images().BuildImageList(window.list().model());
    window.fillSelectors();
    window.setTitleDate(context.today);

    const OpenResult opened = OpenSystemDatabase(context.db, context.paths.databaseFile);
    // A new file counts only when opening it succeeded. The value is kept in the context, where
    // RunExitSequence passes it on to the backup.
    context.databaseOrigin = opened.ok && opened.createdNew ? DatabaseOrigin::CreatedThisRun
                                                            : DatabaseOrigin::Existing;
    if (!opened.ok && platform.messages)
        platform.messages->error(&window, opened.title, opened.text());
    // The size is 0 for a missing file as well as for an empty one, so neither is checked.
    if (platform.messages && QFileInfo(context.paths.databaseFile).size() > 0)
        CheckStartupDatabase(context, context.paths.databaseFile, &window, *platform.messages);
    if (context.db.isOpen())
        window.prepareSearchIndex();

    // Set before the table is selected and the list is filled, so that those steps already follow
    // the option.
    window.list().setBackgroundSearches(options.backgroundSearches);
    // A last table that is not in the selector gives -1, which leaves the selector without a
    // current entry.
    window.tableSelector()->setCurrentIndex(
        window.tableSelector()->findText(context.prefs.lastTable));
    window.ResetListDisplay();
    // Comes after the list is reset, so that a message already in field 0 is kept behind the
    // folder's name.
    if (context.databaseOrigin == DatabaseOrigin::CreatedThisRun)
        sayWhereTheNewDataFolderIs(window.status(), context.paths);
    window.refreshOverdueCount();

    window.centreOnScreen();
    window.behaviour().FadeInMyWindow(&window, 10);
    window.activateWindow();
    window.searchText()->setFocus();
    return shell;
}

void RunExitSequence(AppContext& context, MainWindow& window)
{
    // A failed write is only reported; the backup and the closing still follow.
    if (!SavePreferencesFile(context.paths.preferencesFile, context.prefs))
        window.status().SetStat(
            context.paths.preferencesFile + QStringLiteral(" could not be written"),
            StatusKind::Error);
    // This preference is a text and is compared as one, unlike the numeric switch for the pictures
    // below.
    if (context.prefs.backupOnExit == QLatin1String("1")) {
        const StatusMessage backup = BackupDataFolder(context.paths, context.today,
            context.databaseOrigin, context.prefs.backupPicturesToo == 1);
        static_cast<StatusSink&>(window.status()).show(backup);
        // The window is about to go: a refused backup is said where it is read.
        if (backup.isError() && window.platform().messages)
            window.platform().messages->error(
                &window, QStringLiteral("Backup on exit"), backup.text);
    }
    forgetDeletedRecords(context.db); // a clean exit: the deletes stand
    window.behaviour().CloseMyWindow(&window, WindowRole::Main, 8);
}

} // namespace quorvex
