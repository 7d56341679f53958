// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: one table from which the menu, the tool-bar buttons, the keys
// and the keys the window keeps for itself are all made.
#include "gui/shell/ListCellDelegate.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MasterListModel.h"
#include "gui/widgets/CommandIcons.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <optional>

namespace quorvex {

namespace {

using Command = MainWindow::Command;
using Run = void (*)(MainWindow&);

// Everything one command is: what its menu entry, tool-bar button and keys show and do.
struct CommandEntry
{
    const char* icon = nullptr; // under icons/scalable; none for key-only commands
    const char* text = nullptr; // the menu entry, its shortcut hint after a tab
    QList<QKeySequence> keys;
    const char* tip = nullptr; // the balloon tip of its tool-bar button
    Run run = nullptr;
    // The keys work even while the table makes the entry disabled (the command then checks
    // the table itself).
    bool keysWhileDisabled = false;
};

// A command carried out by another window; an empty slot does nothing.
template <ShellCommand WindowOpeners::*Hook> void openWindow(MainWindow& window)
{
    if (const ShellCommand& command = window.hooks().windows.*Hook)
        command(window);
}

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::ControlModifier | key);
}

QKeySequence alt(Qt::Key key)
{
    return QKeySequence(Qt::AltModifier | key);
}

CommandEntry commandEntry(Command command)
{
    switch (command) {
    case Command::Exit:
        return {.icon = "system-log-out",
            .text = "Exit Quorvex(c)\tAlt  + X",
            .keys = {alt(Qt::Key_X)},
            .tip = "Exit Quorvex(c) immediately.",
            .run = [](MainWindow& w) { w.requestQuit(); }};
    case Command::DumpTables:
        return {.icon = "document-save-as",
            .text = "Dump tables\tAlt  + D",
            .keys = {alt(Qt::Key_D)},
            .run = &openWindow<&WindowOpeners::dumpTables>};
    case Command::OpenDatabase:
        return {.icon = "document-open",
            .text = "Open database\tCtrl + O",
            .keys = {ctrl(Qt::Key_O)},
            .run = [](MainWindow& w) { w.OpenNewDatabase(); }};
    case Command::Vacuum:
        return {.icon = "edit-clear",
            .text = "Vacuum database\tAlt  + V",
            .keys = {alt(Qt::Key_V)},
            .tip = "Vacuum all deleted entries from the database and compress it.",
            .run = [](MainWindow& w) { w.VacuumDatabase(); }};
    case Command::ImportVCard:
        return {.icon = "contact-new",
            .text = "Import vCard...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::importVCard>};
    case Command::ExportVCard:
        return {.icon = "text-x-vcard",
            .text = "Export addresses as vCard...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::exportVCard>};
    case Command::PrintList:
        return {.icon = "document-print",
            .text = "Print list...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::printList>};
    case Command::SaveListAsPdf:
        return {.icon = "document-print-preview",
            .text = "Save list as PDF...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::saveListAsPdf>};
    case Command::PrintRecord:
        return {.icon = "document-print",
            .text = "Print record...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::printRecord>};
    case Command::SaveRecordAsPdf:
        return {.icon = "document-print-preview",
            .text = "Save record as PDF...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::saveRecordAsPdf>};
    case Command::Add:
        return {.icon = "list-add",
            .text = "Add a new item\tCtrl + A",
            .keys = {ctrl(Qt::Key_A)},
            .tip = "Add a new item to the database.",
            .run = [](MainWindow& w) { w.SelectAddMode(); }};
    case Command::Delete:
        return {.icon = "list-remove",
            .text = "Delete an old item\tCtrl + D",
            .keys = {ctrl(Qt::Key_D)},
            .tip = "Delete a highlighted item from the database.",
            .run = [](MainWindow& w) { w.SelectDeleteMode(); }};
    case Command::Edit:
        // Enter anywhere in the window edits too.
        return {.icon = "document-properties",
            .text = "Edit an existing item\tCtrl + E",
            .keys = {ctrl(Qt::Key_E), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
            .tip = "Edit the currentlly highlighted item in the database.",
            .run = [](MainWindow& w) { w.SelectEditMode(); }};
    case Command::UndoDelete:
        return {.icon = "edit-undo",
            .text = "Undo delete\tCtrl + Z",
            .keys = {ctrl(Qt::Key_Z)},
            .run = [](MainWindow& w) { w.UndoDelete(); }};
    case Command::Backup:
        return {.icon = "document-save",
            .text = "Backup the database\tAlt  + B",
            .keys = {alt(Qt::Key_B)},
            .tip = "Manually backup the database to disk.",
            .run = [](MainWindow& w) { w.BackupDatabase(); }};
    case Command::BatchImport:
        return {.icon = "system-file-manager",
            .text = "Batch import documents\tCtrl + B",
            .keys = {ctrl(Qt::Key_B)},
            .tip = "Batch import documents into the database.",
            .run = &openWindow<&WindowOpeners::batchImport>,
            .keysWhileDisabled = true};
    case Command::Export:
        return {.icon = "drive-harddisk",
            .text = "Export data to disk\tCtrl + X",
            .keys = {ctrl(Qt::Key_X)},
            .tip = "Export the data from the current list to disk.",
            .run = [](MainWindow& w) { w.SelectExportMode(); }};
    case Command::Lend:
        return {.icon = "go-jump",
            .text = "Lend out an item\tCtrl + L",
            .keys = {ctrl(Qt::Key_L)},
            .tip = "Add a new loaned item to the database.",
            .run = &openWindow<&WindowOpeners::lend>,
            .keysWhileDisabled = true};
    case Command::DueLoans:
        return {.icon = "office-calendar",
            .text = "Due and overdue loans...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::dueLoans>};
    case Command::ExportLoanCalendar:
        return {.icon = "x-office-calendar",
            .text = "Export loans as calendar...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::exportLoanCalendar>};
    case Command::RunDocument:
        return {.icon = "media-playback-start",
            .text = "Run a document\tCtrl + R",
            .keys = {ctrl(Qt::Key_R)},
            .tip = "Run the document with the default windows document handler.",
            .run = &openWindow<&WindowOpeners::runDocument>,
            .keysWhileDisabled = true};
    case Command::FindDuplicates:
        return {.icon = "system-search",
            .text = "Find duplicate documents...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::findDuplicates>};
    case Command::InventoryReport:
        return {.icon = "x-office-document",
            .text = "Inventory report...",
            .keys = {},
            .run = &openWindow<&WindowOpeners::inventoryReport>};
    case Command::Postcodes:
        return {.icon = "x-office-address-book",
            .text = "Update postcode database\tCtrl + P",
            .keys = {ctrl(Qt::Key_P)},
            .tip = "Update the Australian postcode database from a disk file.",
            .run = &openWindow<&WindowOpeners::postcodeImport>,
            .keysWhileDisabled = true};
    case Command::Setup:
        return {.icon = "preferences-system",
            .text = "Setup Quorvex options\tAlt  + S",
            .keys = {alt(Qt::Key_S)},
            .run = &openWindow<&WindowOpeners::setup>};
    case Command::About:
        return {.icon = "dialog-information",
            .text = "About Quorvex(c)\tAlt  + A",
            .keys = {alt(Qt::Key_A)},
            .tip = "Show some brief comments about Quorvex(c).",
            .run = &openWindow<&WindowOpeners::about>};
    case Command::Help:
        // The menu shows Alt+H, but F1 is the key: Alt+H is not bound in the main window.
        return {.icon = "help-browser",
            .text = "Help me    \tAlt  + H",
            .keys = {QKeySequence(Qt::Key_F1)},
            .tip = "Show the main Quorvex(c) help file.",
            .run = [](MainWindow& w) { w.SelectHelpMode(); }};
    case Command::QuickKeys:
        return {.icon = "preferences-desktop-keyboard-shortcuts",
            .text = "Quick keys\tAlt  + Q",
            .keys = {alt(Qt::Key_Q)},
            .tip = "Show a list of keyboard shortcut keys.",
            .run = &openWindow<&WindowOpeners::quickKeys>};
    case Command::Donation:
        return {.icon = "emblem-favorite",
            .text = "Make a PayPal donation\tAlt  + P",
            .keys = {alt(Qt::Key_P)},
            .run = &openWindow<&WindowOpeners::donation>};
    case Command::FadingToggle:
        return {.keys = {QKeySequence(Qt::Key_F2)}, .run = [](MainWindow& w) { w.FadingToggle(); }};
    case Command::SnapToggle:
        return {
            .keys = {QKeySequence(Qt::Key_F3)}, .run = [](MainWindow& w) { w.ScreenSnapToggle(); }};
    case Command::ToolTipToggle:
        return {
            .keys = {QKeySequence(Qt::Key_F4)}, .run = [](MainWindow& w) { w.ToolTipToggle(); }};
    case Command::ToolBarToggle:
        return {
            .keys = {QKeySequence(Qt::Key_F5)}, .run = [](MainWindow& w) { w.ToolBarToggle(); }};
    }
    return {};
}

// Alt+1 to Alt+9 make the tables current in selector order.
QKeySequence tableKey(TableId table)
{
    return alt(Qt::Key(Qt::Key_1 + int(table)));
}

// The tool-bar buttons' commands, left to right.
constexpr std::array<Command, MainWindow::ButtonCount> ToolBarCommands{Command::Exit,
    Command::Vacuum, Command::Add, Command::Delete, Command::Edit, Command::Backup,
    Command::BatchImport, Command::Export, Command::Lend, Command::RunDocument, Command::Postcodes,
    Command::About, Command::Help, Command::QuickKeys};

struct MenuEntry
{
    const char* title;
    std::vector<std::optional<Command>> entries; // nullopt: a separator
};

const std::vector<MenuEntry>& menuEntries()
{
    static const std::vector<MenuEntry> menus{
        {"Files",
            {Command::DumpTables, Command::OpenDatabase, Command::Vacuum, std::nullopt,
                Command::ImportVCard, Command::ExportVCard, std::nullopt, Command::PrintList,
                Command::SaveListAsPdf, Command::PrintRecord, Command::SaveRecordAsPdf,
                std::nullopt, Command::Exit}},
        {"Data management",
            {Command::Add, Command::Delete, Command::Edit, std::nullopt, Command::UndoDelete}},
        {"Tools",
            {Command::Backup, Command::BatchImport, Command::Export, Command::Lend,
                Command::DueLoans, Command::ExportLoanCalendar, Command::RunDocument,
                Command::FindDuplicates, Command::InventoryReport, Command::Postcodes, std::nullopt,
                Command::Setup}},
        {"Help",
            {Command::About, Command::Help, Command::QuickKeys, std::nullopt, Command::Donation}},
    };
    return menus;
}

// Every key of the command table: the main window keeps them for itself even when a text
// field or the list would use them (Ctrl+A selects all, Ctrl+X cuts ... in a text field).
const QList<QKeySequence>& mainWindowKeys()
{
    static const QList<QKeySequence> keys = [] {
        QList<QKeySequence> all;
        for (int c = 0; c < MainWindow::CommandCount; ++c)
            all += commandEntry(Command(c)).keys;
        for (const TableInfo& table : tableCatalog())
            all << tableKey(table.id);
        return all;
    }();
    return keys;
}

bool isEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isMainWindowKey(const QKeyEvent* key)
{
    // A key of the number pad counts as the same key on the main keyboard.
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    return mainWindowKeys().contains(pressed);
}

} // namespace

void MainWindow::buildCommands()
{
    auto makeAction = [this](const CommandEntry& command, const QString& text) {
        auto* action = new QAction(text, this);
        if (command.icon)
            action->setIcon(commandIcon(QLatin1String(command.icon)));
        if (command.tip)
            action->setToolTip(QLatin1String(command.tip));
        action->setShortcuts(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setAutoRepeat(false);
        // Added to the window, its keys work with the menu bar or the tool bar hidden.
        addAction(action);
        return action;
    };
    for (int c = 0; c < CommandCount; ++c) {
        const CommandEntry command = commandEntry(Command(c));
        QAction* action
            = makeAction(command, command.text ? QLatin1String(command.text) : QString());
        const Run run = command.run;
        connect(action, &QAction::triggered, this, [this, run] { run(*this); });
        if (command.keysWhileDisabled) {
            // A disabled action ignores its keys; these stand in for them meanwhile.
            for (const QKeySequence& key : command.keys) {
                auto* standIn = new QShortcut(key, this);
                standIn->setContext(Qt::WindowShortcut);
                standIn->setAutoRepeat(false);
                standIn->setEnabled(false);
                connect(standIn, &QShortcut::activated, this, [this, run] { run(*this); });
                connect(action, &QAction::enabledChanged, standIn,
                    [standIn](bool enabled) { standIn->setEnabled(!enabled); });
            }
        }
        m_actions[std::size_t(c)] = action;
    }
    for (const TableInfo& table : tableCatalog()) {
        QAction* action = makeAction({.keys = {tableKey(table.id)}}, table.title);
        const TableId id = table.id;
        connect(action, &QAction::triggered, this, [this, id] { ChangeDatabaseTable(id); });
        m_tableActions[std::size_t(table.id)] = action;
    }
}

void MainWindow::buildMenus()
{
    for (const MenuEntry& menuEntry : menuEntries()) {
        QMenu* menu = menuBar()->addMenu(QLatin1String(menuEntry.title));
        for (const std::optional<Command>& entry : menuEntry.entries) {
            if (entry)
                menu->addAction(action(*entry));
            else
                menu->addSeparator();
        }
    }
}

QToolButton* MainWindow::toolButton(Command command) const
{
    const auto at = std::find(ToolBarCommands.begin(), ToolBarCommands.end(), command);
    return at == ToolBarCommands.end() ? nullptr
                                       : m_buttons[std::size_t(at - ToolBarCommands.begin())];
}

void MainWindow::connectControls()
{
    for (int i = 0; i < ButtonCount; ++i) {
        QToolButton* button = m_buttons[std::size_t(i)];
        button->setDefaultAction(action(ToolBarCommands[std::size_t(i)]));
        // The action's tip is shown as a balloon, and only while tool tips are on.
        button->installEventFilter(this);
    }
    connect(m_donation, &QToolButton::clicked, action(Command::Donation), &QAction::trigger);

    // Enter that picks an entry of an open drop-down reaches the drop-down's window after the
    // list has closed; kept there, it does not also edit the highlighted record.
    for (QComboBox* selector : {m_tableSelector, m_fieldSelector, m_operatorSelector}) {
        QWidget* dropDown = selector->view()->window();
        dropDown->installEventFilter(this);
        m_dropDowns.push_back(dropDown);
    }

    connect(m_tableSelector, &QComboBox::activated, this, [this] { ResetListDisplay(); });
    // The search follows every part of the search bar the user changes.
    connect(m_searchText, &QLineEdit::textChanged, this, [this] { SelectSearchMode(); });
    for (QComboBox* selector : {m_fieldSelector, m_operatorSelector})
        connect(selector, &QComboBox::activated, this, [this] { SelectSearchMode(); });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, m_masterList.get(),
        &MasterList::sortByColumn);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride
        && std::find(m_dropDowns.begin(), m_dropDowns.end(), watched) != m_dropDowns.end()) {
        if (isEnterKey(static_cast<QKeyEvent*>(event))) {
            event->accept(); // the drop-down's own key: no shortcut runs
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride
        && isMainWindowKey(static_cast<QKeyEvent*>(event))) {
        // Not accepted: the main window's shortcut runs instead of the control's own key.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::ToolTip && qobject_cast<QToolButton*>(watched))
        return true; // the balloon tips, when on, have already shown the tip
    if (event->type() == QEvent::ToolTip && watched == m_list->viewport()
        && showCutCellTip(*static_cast<QHelpEvent*>(event)))
        return true; // a cut cell's text goes before the list's balloon
    // The event type first: the list's children also report events while the list is being
    // destroyed, when m_list is no longer a scroll area to ask for its viewport.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_list->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
            if (index.isValid())
                m_masterList->highlightRow(index.row());
            SelectEditMode();
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            SelectAddMode();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::showCutCellTip(const QHelpEvent& help)
{
    const QModelIndex index = m_list->indexAt(help.pos());
    const QString whole = m_cells->cutText(m_list, index);
    if (whole.isEmpty())
        return false;
    m_tips.hideBalloon();
    QToolTip::showText(help.globalPos(), whole, m_list->viewport(), m_list->visualRect(index));
    return true;
}

} // namespace quorvex
