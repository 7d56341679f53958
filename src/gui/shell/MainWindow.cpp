// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/MainWindow.h"

#include "core/lending/OpenLoans.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchQuery.h"
#include "core/text/Dates.h"
#include "gui/shell/BackgroundSearch.h"
#include "gui/shell/ListCellDelegate.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/OverdueIndicator.h"
#include "gui/shell/SearchIndexBuilder.h"
#include "gui/shell/SearchIndexIndicator.h"
#include "gui/shell/StatusBar.h"
#include "gui/shell/TrayIcon.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/windows/FormSlot.h"
#include "gui/windows/ScreenPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

namespace quorvex {

namespace {

constexpr int ToolBarHeight = 35;
constexpr int ListHeightWithToolBar = 475;
constexpr int ListHeightAlone = 510;

QFont listFont()
{
    return QFont(QStringLiteral("Arial"), 10);
}

} // namespace

MainWindow::MainWindow(AppContext& context, Platform platform, ShellHooks hooks, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_platform(platform)
    , m_hooks(std::move(hooks))
    , m_masterList(std::make_unique<MasterList>(context))
    , m_behaviour(context)
{
    setWindowIcon(QIcon(QStringLiteral(":/desktop/icons/quorvex.svg")));
    buildClientArea();
    buildToolBar();
    m_status = new StatusBar(this);
    setStatusBar(m_status);
    m_overdue = new OverdueIndicator(this);
    m_status->addIndicator(m_overdue);
    connect(m_overdue, &QToolButton::clicked, this, [this] { runHook(m_hooks.windows.dueLoans); });
    connect(m_masterList.get(), &MasterList::loansChanged, this, &MainWindow::refreshOverdueCount);
    connect(m_masterList.get(), &MasterList::message, this, &MainWindow::showMessage);
    connect(m_masterList.get(), &MasterList::searchIndexFailed, this, &MainWindow::searchIndexLost);
    m_indexIndicator = new SearchIndexIndicator(this);
    m_status->addIndicator(m_indexIndicator);
    m_indexBuilder = std::make_unique<SearchIndexBuilder>();
    connect(m_indexBuilder.get(), &SearchIndexBuilder::progress, m_indexIndicator,
        &SearchIndexIndicator::showProgress);
    connect(m_indexBuilder.get(), &SearchIndexBuilder::finished, m_indexIndicator,
        &SearchIndexIndicator::buildEnded);
    buildCommands();
    buildMenus();
    connectControls();
    m_tray = new TrayIcon(this);
    m_services = std::make_unique<FormServices>(
        FormServices{m_context, m_platform, *m_status, m_tips, m_behaviour, *m_masterList, this});
    m_behaviour.setMainWindow(this, [this](int row) {
        m_list->setFocus();
        m_masterList->highlightRow(row);
        // Closing a form cleared EditRow: it names the row shown again, so that the next
        // window to close brings back that row too.
        if (!m_context.form.formOpen)
            m_context.form.editRow = m_masterList->highlightedRow();
    });

    // The client area below the menu bar is 800 x 605: the controls and the status bar; it
    // scrolls on a screen too small for it.
    m_client->setFixedSize(ClientWidth, ClientHeight - StatusBar::Height);
    fitToScreen();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    nameControls(this);
}

MainWindow::~MainWindow()
{
    m_context.db.setOnBusy({});
    // A search or an index step still running is stopped first.
    m_masterList->setBackgroundSearches(false);
    m_indexBuilder.reset();
    // Writes the side file out and marks it closed, so that the next start trusts it.
    detachSearchIndex(m_context.db);
    // The view goes before the model it shows.
    delete m_list;
    m_list = nullptr;
}

void MainWindow::buildClientArea()
{
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    m_client = new QWidget;
    scroll->setWidget(m_client);
    setCentralWidget(scroll);

    m_toolBar = new QWidget(m_client);
    m_toolBar->setGeometry(0, 0, ClientWidth, ToolBarHeight);

    m_list = new QTableView(m_client);
    m_list->setGeometry(0, ToolBarHeight, ClientWidth, ListHeightWithToolBar);
    m_masterList->setView(m_list);
    m_list->setFont(listFont());
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont()).height() + 4);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSectionsClickable(true); // a click sorts by the column
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->horizontalHeader()->setSectionsMovable(false);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->setIconSize(QSize(16, 16));
    m_cells = new ListCellDelegate(m_list);
    m_list->setItemDelegate(m_cells);
    // The selection stays visible while another control has the focus.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
        palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
        palette.color(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);

    m_searchLabel = new QLabel(m_client);
    m_searchLabel->setGeometry(0, 511, 725, 16);
    m_searchLabel->setText(QStringLiteral(
        " Select database to use...         Field to search in...          Search type...      "
        "          Type here what you are searching for..."));

    const QFont font = listFont();
    m_tableSelector = new QComboBox(m_client);
    m_tableSelector->setGeometry(0, 530, 185, 24);
    m_fieldSelector = new QComboBox(m_client);
    m_fieldSelector->setGeometry(185, 530, 150, 24);
    m_operatorSelector = new QComboBox(m_client);
    m_operatorSelector->setGeometry(335, 530, 145, 24);
    m_searchText = new QLineEdit(m_client);
    m_searchText->setGeometry(480, 530, 245, 24);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_tableSelector, m_fieldSelector, m_operatorSelector, m_searchText}) {
        control->setFont(font);
        control->installEventFilter(this);
    }
    m_fieldSelector->setMaxVisibleItems(20);
    // One label stands over the four: each is named after its part of it, the search text
    // by what it is rather than by what it holds.
    m_tableSelector->setAccessibleName(QStringLiteral("Select database to use"));
    m_fieldSelector->setAccessibleName(QStringLiteral("Field to search in"));
    m_operatorSelector->setAccessibleName(QStringLiteral("Search type"));
    m_searchText->setAccessibleName(QStringLiteral("Search text"));
    m_list->setAccessibleName(QStringLiteral("Records"));

    m_donation = new QToolButton(m_client);
    m_donation->setGeometry(730, 515, 70, 40);
    m_donation->setIcon(commandIcon(QStringLiteral("donate")));
    m_donation->setIconSize(QSize(70, 40));
    m_donation->setAutoRaise(true);
    m_donation->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::buildToolBar()
{
    // Each button shows and runs its command's action (connectControls).
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(m_toolBar);
        button->setGeometry(i * ToolBarHeight, 0, ToolBarHeight, ToolBarHeight);
        button->setIconSize(QSize(28, 28));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        m_buttons[std::size_t(i)] = button;
    }
    m_caption = new QLabel(m_toolBar);
    m_caption->setGeometry(490, 10, 155, 16);
    QFont captionFont(QStringLiteral("Comic Sans MS"), 8);
    m_caption->setFont(captionFont);
    setThemedTextColour(m_caption, QColor(128, 0, 255));
}

void MainWindow::fillSelectors()
{
    m_tableSelector->clear();
    m_tableSelector->addItems(tableTitles());
    m_operatorSelector->clear();
    m_operatorSelector->addItems(searchOperators());
    m_operatorSelector->setCurrentIndex(0);
}

void MainWindow::setTitleDate(const QDate& today)
{
    setWindowTitle(SetDate(today));
}

void MainWindow::setToolBarShown(bool shown)
{
    m_toolBar->setVisible(shown);
    if (shown)
        m_list->setGeometry(0, ToolBarHeight, ClientWidth, ListHeightWithToolBar);
    else
        m_list->setGeometry(0, 0, ClientWidth, ListHeightAlone);
}

void MainWindow::fitToScreen()
{
    setFixedSize(
        fittedWindowSize(this, QSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height())));
}

void MainWindow::centreOnScreen()
{
    fitToScreen();
    move(centredPosition(this));
}

void MainWindow::prepareSearchIndex()
{
    // The build's connection must not work on a side file that is checked or made anew.
    m_indexBuilder->stop();
    m_indexIndicator->buildEnded();
    // A save must not wait on a long search or an index step holding the file: they make
    // way, and the search starts again once the save is written. Set on each newly opened
    // connection.
    m_context.db.setOnBusy([this] {
        if (BackgroundSearch* search = m_masterList->backgroundSearch())
            search->yieldToWriter();
        m_indexBuilder->yieldToWriter();
    });
    if (!m_context.db.isOpen()
        || !attachSearchIndex(
            m_context.db, {}, SearchIndex::Build::Later, [this] { searchIndexLost(); }))
        return; // searches scan
    m_indexIndicator->buildStarted();
    m_indexBuilder->start(m_context.db.path());
}

void MainWindow::searchIndexLost()
{
    // Told from within the commit that found out (the save itself went through), or by a
    // search that scanned instead: the side file is already off the connection, and a new
    // one is made once the save is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            prepareSearchIndex();
            if (m_toldSearchIndexLost)
                return;
            m_toldSearchIndexLost = true;
            if (m_indexBuilder->isBuilding())
                m_indexIndicator->rebuildStarted();
            else
                showMessage(StatusMessage::info(
                    QStringLiteral("The search index cannot be used; searches read the tables")));
        },
        Qt::QueuedConnection);
}

bool MainWindow::isToolBarShown() const
{
    return !m_toolBar->isHidden();
}

void MainWindow::refreshOverdueCount()
{
    const OpenLoansRead open = readOpenLoans(m_context.db);
    m_overdue->showCount(open.ok ? countOverdue(open.loans, m_context.today) : 0);
}

void MainWindow::showMessage(const StatusMessage& message)
{
    m_status->SetStat(message.text, message.kind);
}

void MainWindow::runHook(const ShellCommand& command)
{
    if (command)
        command(*this);
}

void MainWindow::requestQuit()
{
    // An open form with unsaved changes asks first; Cancel keeps the program running.
    if (closeOpenForm())
        emit quitRequested();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (WindowBehaviour::isClosingThroughBehaviour(this)) {
        event->accept();
        return;
    }
    // The close box ends the run; the exit sequence closes the window afterwards.
    event->ignore();
    requestQuit();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray->isAvailable()
        && !m_tray->isTrayHidden()) {
        // Hidden on the next pass of the event loop, as the window system finishes minimising.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized())
                    m_tray->hideToTray();
            },
            Qt::QueuedConnection);
    }
}

} // namespace quorvex
