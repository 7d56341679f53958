// The main window's menu, tool-bar buttons, keyboard shortcuts and control events.
#include "shell/MainWindow.h"
#include "shell/MasterListModel.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>

namespace quorvex {

namespace {

// A command's icon in the menu size and the tool-bar size.
QIcon commandIcon(const char* name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/menu/%1.png").arg(QLatin1String(name)), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/toolbar/%1.png").arg(QLatin1String(name)), QSize(32, 32));
    return icon;
}

// Keys the main window keeps for itself even when a text field or list would use them
// (Ctrl+A selects all, Ctrl+X cuts ... in a text field).
bool isMainWindowKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int k = key->key();
    if (mods == Qt::ControlModifier)
        return k == Qt::Key_A || k == Qt::Key_B || k == Qt::Key_D || k == Qt::Key_E
            || k == Qt::Key_L || k == Qt::Key_O || k == Qt::Key_P || k == Qt::Key_R
            || k == Qt::Key_X;
    if (mods == Qt::AltModifier)
        return k == Qt::Key_A || k == Qt::Key_B || k == Qt::Key_D || k == Qt::Key_P
            || k == Qt::Key_Q || k == Qt::Key_S || k == Qt::Key_V || k == Qt::Key_X
            || (k >= Qt::Key_1 && k <= Qt::Key_9);
    if (mods == Qt::NoModifier)
        return (k >= Qt::Key_F1 && k <= Qt::Key_F5) || k == Qt::Key_Return || k == Qt::Key_Enter;
    return false;
}

} // namespace

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto add = [this](QMenu* menu, const char* icon, const QString& text, auto slot) {
        QAction* action = menu->addAction(commandIcon(icon), text);
        action->setStatusTip(QString());
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    QMenu* files = bar->addMenu(QStringLiteral("Files"));
    add(files, "document-save-as", QStringLiteral("Dump tables\tAlt  + D"),
        [this] { runHook(m_hooks.windows.dumpTables); });
    add(files, "document-open", QStringLiteral("Open database\tCtrl + O"),
        [this] { OpenNewDatabase(); });
    add(files, "edit-clear", QStringLiteral("Vacuum database\tAlt  + V"),
        [this] { VacuumDatabase(); });
    files->addSeparator();
    add(files, "system-log-out", QStringLiteral("Exit Quorvex(c)\tAlt  + X"),
        [this] { requestQuit(); });

    QMenu* data = bar->addMenu(QStringLiteral("Data management"));
    add(data, "list-add", QStringLiteral("Add a new item\tCtrl + A"), [this] { SelectAddMode(); });
    add(data, "list-remove", QStringLiteral("Delete an old item\tCtrl + D"),
        [this] { SelectDeleteMode(); });
    add(data, "document-properties", QStringLiteral("Edit an existing item\tCtrl + E"),
        [this] { SelectEditMode(); });

    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    add(tools, "document-save", QStringLiteral("Backup the database\tAlt  + B"),
        [this] { BackupDatabase(); });
    m_batchImportAction
        = add(tools, "system-file-manager", QStringLiteral("Batch import documents\tCtrl + B"),
            [this] { runHook(m_hooks.windows.batchImport); });
    add(tools, "drive-harddisk", QStringLiteral("Export data to disk\tCtrl + X"),
        [this] { SelectExportMode(); });
    m_lendAction = add(tools, "go-jump", QStringLiteral("Lend out an item\tCtrl + L"),
        [this] { runHook(m_hooks.windows.lend); });
    m_runAction = add(tools, "media-playback-start", QStringLiteral("Run a document\tCtrl + R"),
        [this] { runHook(m_hooks.windows.runDocument); });
    m_postcodeAction
        = add(tools, "x-office-address-book", QStringLiteral("Update postcode database\tCtrl + P"),
            [this] { runHook(m_hooks.windows.postcodeImport); });
    tools->addSeparator();
    add(tools, "preferences-system", QStringLiteral("Setup Quorvex options\tAlt  + S"),
        [this] { runHook(m_hooks.windows.setup); });

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    add(help, "dialog-information", QStringLiteral("About Quorvex(c)\tAlt  + A"),
        [this] { runHook(m_hooks.windows.about); });
    add(help, "help-browser", QStringLiteral("Help me    \tAlt  + H"),
        [this] { SelectHelpMode(); });
    add(help, "preferences-desktop-keyboard-shortcuts", QStringLiteral("Quick keys\tAlt  + Q"),
        [this] { runHook(m_hooks.windows.quickKeys); });
    help->addSeparator();
    add(help, "emblem-favorite", QStringLiteral("Make a PayPal donation\tAlt  + P"),
        [this] { runHook(m_hooks.windows.donation); });
}

void MainWindow::buildShortcuts()
{
    auto bind = [this](QKeyCombination key, auto slot) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    const auto ctrl = Qt::ControlModifier;
    const auto alt = Qt::AltModifier;
    bind(ctrl | Qt::Key_A, [this] { SelectAddMode(); });
    bind(ctrl | Qt::Key_B, [this] { runHook(m_hooks.windows.batchImport); });
    bind(ctrl | Qt::Key_D, [this] { SelectDeleteMode(); });
    bind(ctrl | Qt::Key_E, [this] { SelectEditMode(); });
    bind(ctrl | Qt::Key_L, [this] { runHook(m_hooks.windows.lend); });
    bind(ctrl | Qt::Key_O, [this] { OpenNewDatabase(); });
    bind(ctrl | Qt::Key_P, [this] { runHook(m_hooks.windows.postcodeImport); });
    bind(ctrl | Qt::Key_R, [this] { runHook(m_hooks.windows.runDocument); });
    bind(ctrl | Qt::Key_X, [this] { SelectExportMode(); });
    bind(alt | Qt::Key_A, [this] { runHook(m_hooks.windows.about); });
    bind(alt | Qt::Key_B, [this] { BackupDatabase(); });
    bind(alt | Qt::Key_D, [this] { runHook(m_hooks.windows.dumpTables); });
    bind(alt | Qt::Key_P, [this] { runHook(m_hooks.windows.donation); });
    bind(alt | Qt::Key_Q, [this] { runHook(m_hooks.windows.quickKeys); });
    bind(alt | Qt::Key_S, [this] { runHook(m_hooks.windows.setup); });
    bind(alt | Qt::Key_V, [this] { VacuumDatabase(); });
    bind(alt | Qt::Key_X, [this] { requestQuit(); });
    const QStringList titles = tableTitles();
    for (int i = 0; i < 9 && i < titles.size(); ++i) {
        const QString title = titles[i];
        bind(alt | Qt::Key(Qt::Key_1 + i), [this, title] { ChangeDatabaseTable(title); });
    }
    bind(QKeyCombination(Qt::Key_F1), [this] { SelectHelpMode(); });
    bind(QKeyCombination(Qt::Key_F2), [this] { FadingToggle(); });
    bind(QKeyCombination(Qt::Key_F3), [this] { ScreenSnapToggle(); });
    bind(QKeyCombination(Qt::Key_F4), [this] { ToolTipToggle(); });
    bind(QKeyCombination(Qt::Key_F5), [this] { ToolBarToggle(); });
    bind(QKeyCombination(Qt::Key_Return), [this] { SelectEditMode(); });
    bind(QKeyCombination(Qt::Key_Enter), [this] { SelectEditMode(); });
}

void MainWindow::connectControls()
{
    const std::array<std::function<void()>, ButtonCount> commands{
        [this] { requestQuit(); },
        [this] { VacuumDatabase(); },
        [this] { SelectAddMode(); },
        [this] { SelectDeleteMode(); },
        [this] { SelectEditMode(); },
        [this] { BackupDatabase(); },
        [this] { runHook(m_hooks.windows.batchImport); },
        [this] { SelectExportMode(); },
        [this] { runHook(m_hooks.windows.lend); },
        [this] { runHook(m_hooks.windows.runDocument); },
        [this] { runHook(m_hooks.windows.postcodeImport); },
        [this] { runHook(m_hooks.windows.about); },
        [this] { SelectHelpMode(); },
        [this] { runHook(m_hooks.windows.quickKeys); },
    };
    for (int i = 0; i < ButtonCount; ++i)
        connect(m_buttons[std::size_t(i)], &QToolButton::clicked, this, commands[std::size_t(i)]);
    connect(m_donation, &QToolButton::clicked, this, [this] { runHook(m_hooks.windows.donation); });

    connect(m_tableSelector, &QComboBox::activated, this, [this] { ResetListDisplay(); });
    connect(m_searchText, &QLineEdit::textChanged, this, [this] { SelectSearchMode(); });
    connect(m_list, &QTableView::clicked, this, [this] { SelectStatusBarMode(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_selecting)
            SelectStatusBarMode();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride
        && isMainWindowKey(static_cast<QKeyEvent*>(event))) {
        // Not accepted: the main window's shortcut runs instead of the control's own key.
        event->ignore();
        return true;
    }
    // The event type first: the list's children also report events while the list is being
    // destroyed, when m_list is no longer a scroll area to ask for its viewport.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_list->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
            if (index.isValid())
                highlightRow(index.row());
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

} // namespace quorvex
