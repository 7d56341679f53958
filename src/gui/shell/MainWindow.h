// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppContext.h"
#include "gui/platform/Platform.h"
#include "gui/shell/ImageList.h"
#include "gui/shell/MasterList.h"
#include "gui/shell/ShellHooks.h"
#include "gui/shell/StatusBar.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/WindowBehaviour.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/WindowSwitches.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace quorvex {

class ListCellDelegate;
class OverdueIndicator;
class SearchIndexBuilder;
class SearchIndexIndicator;
class TrayIcon;

// The main window: tool bar, master list, search bar, donation button and status bar, with
// the menu and the keyboard shortcuts. It lays them out and routes the commands; it owns the
// master list and the shared window services (status bar, balloon tips, window behaviours)
// the other windows use.
class MainWindow final : public QMainWindow, public WindowSwitches
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // The main window's commands. Each is one QAction carrying its icon, menu text, keys,
    // tip and handler, shared by its menu entry and its tool-bar button.
    enum class Command
    {
        Exit,
        DumpTables,
        OpenDatabase,
        Vacuum,
        ImportVCard,
        ExportVCard,
        PrintList,
        SaveListAsPdf,
        PrintRecord,
        SaveRecordAsPdf,
        Add,
        Delete,
        Edit,
        UndoDelete,
        Backup,
        BatchImport,
        Export,
        Lend,
        DueLoans,
        ExportLoanCalendar,
        RunDocument,
        FindDuplicates,
        InventoryReport,
        Postcodes,
        Setup,
        About,
        Help,
        QuickKeys,
        Donation,
        FadingToggle,
        SnapToggle,
        ToolTipToggle,
        ToolBarToggle
    };
    static constexpr int CommandCount = int(Command::ToolBarToggle) + 1;

    // The number of tool-bar buttons, each showing one command.
    static constexpr int ButtonCount = 14;

    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 605;

    MainWindow(AppContext& context, Platform platform, ShellHooks hooks, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The services other windows use.
    AppContext& context() { return m_context; }
    const Platform& platform() const { return m_platform; }
    // The master list's rows, search and highlighted row; masterList() is its view.
    MasterList& list() { return *m_masterList; }
    const MasterList& list() const { return *m_masterList; }
    QTableView* masterList() const { return m_list; }
    StatusBar& status() const { return *m_status; }
    WindowBehaviour& behaviour() { return m_behaviour; }
    BalloonTips& tips() { return m_tips; }
    ImageList& images() { return m_images; }
    TrayIcon& tray() const { return *m_tray; }
    ShellHooks& hooks() { return m_hooks; }
    // What forms, lookups and tool windows get instead of the whole window.
    FormServices& services() { return *m_services; }

    QComboBox* tableSelector() const { return m_tableSelector; }
    QComboBox* fieldSelector() const { return m_fieldSelector; }
    QComboBox* operatorSelector() const { return m_operatorSelector; }
    QLineEdit* searchText() const { return m_searchText; }
    QLabel* captionLabel() const { return m_caption; }
    QLabel* searchBarLabel() const { return m_searchLabel; }
    QWidget* toolBarPanel() const { return m_toolBar; }
    // The tool-bar button of a command; nullptr for a command without one.
    QToolButton* toolButton(Command command) const;
    QToolButton* donationButton() const { return m_donation; }
    QWidget* clientArea() const { return m_client; }

    QAction* action(Command command) const { return m_actions[std::size_t(command)]; }
    // Alt+1 to Alt+9: make a table current.
    QAction* tableAction(TableId table) const { return m_tableActions[std::size_t(table)]; }
    // The four table-specific commands (enabled per table).
    QAction* batchImportAction() const { return action(Command::BatchImport); }
    QAction* lendAction() const { return action(Command::Lend); }
    QAction* runDocumentAction() const { return action(Command::RunDocument); }
    QAction* postcodeAction() const { return action(Command::Postcodes); }

    // Attaches the search index to the database connection, keeping it in step with every
    // save, and builds what is missing of it in the background.
    void prepareSearchIndex();
    // The side file was set aside: says so once, and builds a new one behind the window.
    void searchIndexLost();
    SearchIndexBuilder* searchIndexBuilder() const { return m_indexBuilder.get(); }
    SearchIndexIndicator* searchIndexIndicator() const { return m_indexIndicator; }

    // The tool bar: shown with the list at top 35, height 475; hidden with the list at
    // top 0, height 510. Used at start-up, by F5 and by the setup window.
    void setToolBarShown(bool shown) override;
    bool isToolBarShown() const;
    // SelectWindowToolTips for the main window (only while tool tips are on) and
    // RemoveToolTipW for it.
    void attachToolTips();
    void removeToolTips();
    void setToolTipsShown(bool shown) override;

    // The start-up steps that belong to the window: the selectors, the title.
    void fillSelectors();
    void setTitleDate(const QDate& today);
    // Places the window in the middle of its screen's work area (before its first show),
    // its frame wholly inside it.
    void centreOnScreen();

    // The mode dispatchers and the table switch.
    void ResetListDisplay();
    void SelectMenuButtonState(std::optional<TableId> table);
    void ChangeDatabaseTable(TableId table);
    void SelectAddMode();
    void SelectEditMode();
    void SelectDeleteMode();
    // Ctrl+Z: brings back the record deleted last (of up to the last 20) into its table and
    // highlights it in the list.
    void UndoDelete();
    // Searches the current table with what the search bar holds.
    void SelectSearchMode();
    void SelectHelpMode();
    void SelectExportMode();
    void OpenNewDatabase();
    void VacuumDatabase();
    void BackupDatabase();

    // Counts the overdue loans again (status rule on TodayDate) and shows the count in the
    // status bar; runs at start-up and whenever loans change.
    void refreshOverdueCount();
    OverdueIndicator* overdueIndicator() const { return m_overdue; }

    // The function-key switches.
    void FadingToggle();
    void ScreenSnapToggle();
    void ToolTipToggle();
    void ToolBarToggle();

    // The close box, Alt+X, the exit entry and button ask to quit, once an open form has
    // closed (asking about its unsaved changes); the exit sequence then closes the window
    // through CloseMyWindow.
    void requestQuit();

signals:
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildClientArea();
    // The designed size, or as much of it as the screen's work area holds.
    void fitToScreen();
    void buildToolBar();
    void buildCommands();
    void buildMenus();
    void connectControls();
    void runHook(const ShellCommand& command);
    void showMessage(const StatusMessage& message);
    // Shows the whole text of a list cell that is cut off; false when the cell fits.
    bool showCutCellTip(const QHelpEvent& help);

    AppContext& m_context;
    Platform m_platform;
    ShellHooks m_hooks;
    std::unique_ptr<MasterList> m_masterList;
    WindowBehaviour m_behaviour;
    BalloonTips m_tips;
    ImageList m_images;
    std::unique_ptr<FormServices> m_services;

    QWidget* m_client = nullptr;
    QWidget* m_toolBar = nullptr;
    std::array<QToolButton*, ButtonCount> m_buttons{};
    QLabel* m_caption = nullptr;
    QTableView* m_list = nullptr;
    ListCellDelegate* m_cells = nullptr;
    QLabel* m_searchLabel = nullptr;
    QComboBox* m_tableSelector = nullptr;
    QComboBox* m_fieldSelector = nullptr;
    QComboBox* m_operatorSelector = nullptr;
    QLineEdit* m_searchText = nullptr;
    QToolButton* m_donation = nullptr;
    StatusBar* m_status = nullptr;
    TrayIcon* m_tray = nullptr;
    OverdueIndicator* m_overdue = nullptr;

    std::array<QAction*, CommandCount> m_actions{};
    std::array<QAction*, TableCount> m_tableActions{};

    std::vector<QWidget*> m_dropDowns; // the windows of the search bar's drop-down lists
    std::unique_ptr<SearchIndexBuilder> m_indexBuilder;
    SearchIndexIndicator* m_indexIndicator = nullptr;
    bool m_toldSearchIndexLost = false;
};

} // namespace quorvex
