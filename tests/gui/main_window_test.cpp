// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellFixture.h"
#include "core/db/Backup.h"
#include "core/text/Dates.h"
#include "gui/forms/BatteryForm.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/StatusBar.h"
#include "gui/widgets/FittedText.h"
#include "gui/widgets/RowIcons.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <ostream>
#include <string>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// The tool bar's commands, left to right.
using Command = MainWindow::Command;
// Starts the whole main window on a temporary data folder and drives it as a user would, with
// keys, clicks, menus and drop-down lists, then checks the list, the status bar, the preferences
// and the database. What the program should find at its start, such as records, preferences and
// most hooks, has to be written before start() is called. Hooks and recorded questions, messages
// and help topics stand in for the windows a command would open. Two parameterized groups cover
// the exit sequence and its backup, and the last group puts the real battery form behind the
// window to follow the edited row and record.
const Command ToolBar[] = {Command::Exit, Command::Vacuum, Command::Add, Command::Delete,
    Command::Edit, Command::Backup, Command::BatchImport, Command::Export, Command::Lend,
    Command::RunDocument, Command::Postcodes, Command::About, Command::Help, Command::QuickKeys};

// Each test starts its own window with start(). The m_ members hold what the tests share with it:
// the context with its database and preferences, the error messages, the file questions with their
// answers, the help topics and the replaceable commands.
class MainWindowTest : public ShellFixture
{
protected:
    // Presses a key in the search text, where the user types.
    void press(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Shortcuts are matched in the active window, so the window has to be active before the
        // key is sent. The focus is set again each time because the command before may have moved
        // it.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        window.searchText()->setFocus();
        QTest::keyClick(window.searchText(), key, mods);
    }

    // Field 0 holds messages; field 1 is the total and field 2 the count.
    QString message(MainWindow& window) { return window.status().fieldText(0); }

    // Listed by title, Dune, Emma and O'Brien's Tale are rows 0 to 2, which the tests use as fixed
    // positions. Empty authors and publishers are there to show that a summary leaves such parts
    // out.
    void seedBooksAndBatteries()
    {
        seedDatabase([](Database& db) {
            insertBook(db, "Dune", "Frank Herbert", "Chilton");
            insertBook(db, "Emma", "Jane Austen", "");
            insertBook(db, "O'Brien's Tale", "", "");
            insertBattery(db, "AA", "Alkaline", "Duracell", "1.5");
            insertBattery(db, "9V", "Lithium", "Energizer", "9");
        });
    }
};

TEST_F(MainWindowTest, StartsInAnEmptyFolder)
{
    MainWindow& window = start();

    for (const QString& dir : paths().directories())
        EXPECT_TRUE(QDir(dir).exists()) << dir.toStdString();
    EXPECT_EQ(paths().directories().size(), 12);
    EXPECT_TRUE(QFile::exists(paths().preferencesFile));
    EXPECT_TRUE(QFile::exists(paths().databaseFile));
    const QStringList tables = m_context.db.tableNames();
    // Ten tables, one more than the selector offers: emails has no entry of its own there.
    for (const char* table : {"addresses", "emails", "batteries", "books", "documents", "gadgets",
             "inventory", "lending", "recipes", "shopping"})
        EXPECT_TRUE(tables.contains(table)) << table;
    EXPECT_TRUE(m_messages.errors.empty());

    EXPECT_TRUE(window.isVisible());
    // The title is the date, taken from the tests' fixed day, a Thursday, so it does not change
    // with the clock.
    EXPECT_EQ(window.windowTitle(), SetDate(Today));
    EXPECT_TRUE(window.windowTitle().contains("Thursday"));
    // The empty "Last Database" names no table: no rows, only the first column.
    EXPECT_EQ(window.tableSelector()->currentIndex(), -1);
    EXPECT_EQ(m_context.currentTable, std::nullopt);
    EXPECT_EQ(window.list().model().rowCount(), 0);
    EXPECT_EQ(window.list().model().columnCount(), 1);
    EXPECT_EQ(window.fieldSelector()->count(), 0);
    EXPECT_EQ(window.tableSelector()->count(), 9);
    EXPECT_EQ(window.operatorSelector()->count(), 9);
    EXPECT_EQ(window.operatorSelector()->currentText(), "Sounds like");
    EXPECT_EQ(window.focusWidget(), window.searchText());
    // The first line names the new data folder, then says where to begin.
    EXPECT_EQ(window.status().fieldText(0),
        "Information: New data folder " + programDir()
            + ". Choose a table in \"Select database to use...\" or press Alt+1 to Alt+9");

    // Picking a table then fills the list.
    window.tableSelector()->setCurrentIndex(2);
    // QComboBox sends activated just for a user's choice, not for setCurrentIndex, so the pick is
    // completed by hand. Index 2 is the third table, Books.
    emit window.tableSelector()->activated(2);
    EXPECT_EQ(m_context.currentTable, TableId::Books);
    // Title, author, publisher and the hidden record number.
    EXPECT_EQ(window.list().model().columnCount(), 4);
}

TEST_F(MainWindowTest, AStartInAFolderThatHasItsDatabaseOnlySaysWhereToBegin)
{
    // An empty seed still creates the database file, which is enough for the message to leave out
    // the new data folder.
    seedDatabase([](Database&) {});
    MainWindow& window = start();
    EXPECT_EQ(message(window),
        "Information: Choose a table in \"Select database to use...\" or press Alt+1 to Alt+9");
}

TEST_F(MainWindowTest, MenuToolBarAndRowIconsAreSharpAtAnySize)
{
    MainWindow& window = start();
    int icons = 0;
    for (int i = 0; i < MainWindow::CommandCount; ++i) {
        const QIcon icon = window.action(Command(i))->icon();
        // Commands without a picture are passed over; the count below makes sure that not too many
        // of them are.
        if (icon.isNull())
            continue;
        ++icons;
        // A bitmap icon is never drawn larger than its largest picture; a scalable one is.
        for (const int size : {16, 32, 64, 96})
            EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size))
                << window.action(Command(i))->text().toStdString() << " at " << size;
    }
    // Guards against a loop that skipped everything and so proved nothing.
    EXPECT_GE(icons, MainWindow::ButtonCount);

    // So are the list's row icons.
    for (int i = 0; i < RowIconCount; ++i) {
        const QString file = rowIconFile(RowIcon(i));
        // Some row icon kinds have no picture and give an empty file name.
        if (!file.isEmpty()) {
            EXPECT_EQ(QIcon(file).pixmap(QSize(64, 64)).size(), QSize(64, 64))
                << file.toStdString();
        }
    }
}

TEST_F(MainWindowTest, LaysTheWindowOutAsDesigned)
{
    writePreferences();
    MainWindow& window = start();

    // Centred on the screen's work area (the test screen is as wide as the window), give or
    // take the frame the window gets when it is shown.
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    // Two pixels either way are allowed for the frame and for rounding in the centre of a
    // rectangle.
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 2) << area.height();
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 2) << area.width();

    EXPECT_EQ(window.clientArea()->width(), 800);
    // The status bar lies outside the client area, so the two heights are added to get the
    // designed 605.
    EXPECT_EQ(window.clientArea()->height() + window.status().height(), 605);
    EXPECT_EQ(window.toolBarPanel()->geometry(), QRect(0, 0, 800, 35));
    EXPECT_EQ(window.masterList()->geometry(), QRect(0, 35, 800, 475));
    // The loop indexes ToolBar by ButtonCount, so the two must agree before it runs.
    ASSERT_EQ(std::size(ToolBar), std::size_t(MainWindow::ButtonCount));
    for (int i = 0; i < MainWindow::ButtonCount; ++i) {
        QToolButton* button = window.toolButton(ToolBar[i]);
        ASSERT_NE(button, nullptr) << i;
        // Fourteen buttons of 35 pixels end at 490, which is where the caption label starts.
        EXPECT_EQ(button->geometry(), QRect(i * 35, 0, 35, 35));
        EXPECT_FALSE(button->icon().isNull()) << i;
    }
    EXPECT_EQ(window.captionLabel()->geometry().topLeft(), QPoint(490, 10));
    EXPECT_EQ(window.captionLabel()->palette().color(QPalette::WindowText), QColor(128, 0, 255));
    EXPECT_EQ(window.searchBarLabel()->geometry(), QRect(0, 511, 725, 16));
    EXPECT_EQ(window.tableSelector()->geometry().topLeft(), QPoint(0, 530));
    // The search bar's parts touch each other: 0 + 185 gives the field selector's left edge, and
    // the text from 480 with a width of 245 ends at 725, as the label above them does.
    EXPECT_EQ(window.tableSelector()->width(), 185);
    EXPECT_EQ(window.fieldSelector()->geometry().left(), 185);
    EXPECT_EQ(window.operatorSelector()->geometry().left(), 335);
    EXPECT_EQ(window.searchText()->geometry().left(), 480);
    EXPECT_EQ(window.searchText()->width(), 245);
    EXPECT_EQ(window.donationButton()->geometry(), QRect(730, 515, 70, 40));
    EXPECT_FALSE(window.donationButton()->icon().isNull());

    QTableView* list = window.masterList();
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0, 0, 255));
    // The watermark is the texture of the base brush, so a plain background colour would leave it
    // null.
    EXPECT_FALSE(list->palette().brush(QPalette::Base).texture().isNull()) << "watermark";

    for (int field = 0; field < 3; ++field) {
        EXPECT_EQ(
            window.status().field(field)->width(), StatusBar::FieldWidths[std::size_t(field)]);
        EXPECT_FALSE(window.status().fieldIcon(field)->pixmap().isNull());
    }
    EXPECT_EQ(window.status().palette().color(QPalette::Window), QColor(192, 192, 192));

    // Every menu entry has an icon.
    QStringList entries;
    for (QAction* menu : window.menuBar()->actions()) {
        // The actions of the menu bar are the menus themselves; the entries are one level further
        // down.
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            EXPECT_FALSE(entry->icon().isNull()) << entry->text().toStdString();
            entries.append(entry->text());
        }
    }
    // A new menu entry changes this number, which has to be raised along with it.
    EXPECT_EQ(entries.size(), 29);
    EXPECT_TRUE(entries.contains("Print list..."));
    EXPECT_TRUE(entries.contains("Save list as PDF..."));
    EXPECT_TRUE(entries.contains("Due and overdue loans..."));
    EXPECT_TRUE(entries.contains("Export loans as calendar..."));
    EXPECT_TRUE(entries.contains("Undo delete\tCtrl + Z"));
    EXPECT_TRUE(entries.contains("Import vCard..."));
    EXPECT_TRUE(entries.contains("Export addresses as vCard..."));
    EXPECT_TRUE(entries.contains("Find duplicate documents..."));
    // The spaces and the tab belong to the text: Qt shows what follows the tab in the shortcut
    // column, so the whole string has to match.
    EXPECT_TRUE(entries.contains("Exit Quorvex(c)\tAlt  + X"));
    EXPECT_TRUE(entries.contains("Help me    \tAlt  + H"));
    EXPECT_TRUE(entries.contains("Make a PayPal donation\tAlt  + P"));
}

TEST_F(MainWindowTest, EachCommandIsOneActionForItsMenuEntryButtonAndKeys)
{
    // A table has to be chosen because the help topic opened by F1 further down depends on it.
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    int abouts = 0;
    // Counts the calls in place of opening the About window.
    m_hooks.windows.about = [&](MainWindow&) { ++abouts; };
    MainWindow& window = start();

    QList<QAction*> menuEntries;
    for (QAction* menu : window.menuBar()->actions())
        menuEntries += menu->menu()->actions();
    using C = MainWindow::Command;
    for (int i = 0; i < MainWindow::ButtonCount; ++i) {
        QToolButton* button = window.toolButton(ToolBar[i]);
        QAction* action = window.action(ToolBar[i]);
        // A button that shares its menu entry's action follows its icon, enabled state and command
        // without code of its own.
        EXPECT_EQ(button->defaultAction(), action) << i;
        EXPECT_TRUE(menuEntries.contains(action)) << i;
        EXPECT_FALSE(action->toolTip().isEmpty()) << i;
        EXPECT_EQ(window.tips().tipFor(button), action->toolTip()) << i;
    }
    // Three keys run the same command: Return and the number pad's Enter are different keys to Qt.
    EXPECT_EQ(window.action(C::Edit)->shortcuts(),
        QList<QKeySequence>(
            {QKeySequence("Ctrl+E"), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}));
    EXPECT_EQ(window.action(C::Help)->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(window.tableAction(TableId::Shopping)->shortcut(), QKeySequence("Alt+9"));

    // The button, the menu entry and the key run the same command, with the tool bar shown
    // or hidden.
    window.toolButton(MainWindow::Command::About)->click();
    window.action(C::About)->trigger();
    press(window, Qt::Key_A, Qt::AltModifier);
    press(window, Qt::Key_F5);
    // Makes sure F5 has hidden the tool bar, or the next key press would repeat the case before
    // it.
    ASSERT_FALSE(window.isToolBarShown());
    press(window, Qt::Key_A, Qt::AltModifier);
    // One call each from the button, the menu entry, the key, and the key with the tool bar
    // hidden.
    EXPECT_EQ(abouts, 4);
    press(window, Qt::Key_F1);
    EXPECT_EQ(m_help.topics, QStringList{"book-collection.html"});

    // With tool tips off the buttons show no tip of any kind.
    press(window, Qt::Key_F4);
    ASSERT_EQ(m_context.prefs.toolTipsOn, 0);
    QToolButton* add = window.toolButton(MainWindow::Command::Add);
    // Sent straight to the button, so the test need not wait for the mouse to rest on it. The
    // event carries the position twice, in the button's coordinates and in the screen's.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), add->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(add, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MainWindowTest, ToolBarPreferenceOffPlacesTheListAtTheTop)
{
    writePreferences([](Preferences& p) { p.toolBarOn = 0; });
    MainWindow& window = start();
    EXPECT_FALSE(window.isToolBarShown());
    // The list takes over the tool bar's 35 pixels: 475 + 35 = 510, so its lower edge stays where
    // it was.
    EXPECT_EQ(window.masterList()->geometry(), QRect(0, 0, 800, 510));
}

TEST_F(MainWindowTest, SwitchingTablesResetsFieldKeepsOperatorRestoresLastSearch)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) {
        p.lastTable = "Books";
        // Gives the batteries a remembered search before the start, so that the switch has
        // something to restore.
        p.lastSearchFor(TableId::Batteries) = "Duracell";
    });
    MainWindow& window = start();
    EXPECT_EQ(m_context.currentTable, TableId::Books);
    EXPECT_EQ(window.list().model().rowCount(), 3);
    EXPECT_EQ(window.captionLabel()->text(), "Library book tracking");

    // A field other than the first, to make the reset to "All fields" visible after the switch.
    window.fieldSelector()->setCurrentIndex(2);
    window.operatorSelector()->setCurrentIndex(1); // "Equal to"
    // The text is remembered under Books as it is searched, and the way back to the books below
    // depends on that.
    window.searchText()->setText("Emma");

    press(window, Qt::Key_2, Qt::AltModifier); // Alt+2 while the search text has the focus
    EXPECT_EQ(m_context.currentTable, TableId::Batteries);
    EXPECT_EQ(window.tableSelector()->currentText(), "Batteries");
    EXPECT_EQ(window.captionLabel()->text(), "Battery database");
    EXPECT_EQ(window.list().model().columnCount(), 8);
    EXPECT_EQ(window.list().model().headerData(0, Qt::Horizontal).toString(), "Size");
    // Column 7 is the last of the eight and holds the record number, which the program needs but
    // does not show.
    EXPECT_TRUE(window.masterList()->isColumnHidden(7));
    EXPECT_EQ(window.masterList()->horizontalHeader()->sectionSize(6), 346);
    EXPECT_EQ(window.fieldSelector()->currentText(), "All fields");
    EXPECT_EQ(window.fieldSelector()->count(), 10);
    EXPECT_EQ(window.operatorSelector()->currentText(), "Equal to");
    EXPECT_EQ(window.searchText()->text(), "Duracell");
    // The cursor stands after the eighth and last letter, so typing goes on at the end of the
    // restored text.
    EXPECT_EQ(window.searchText()->cursorPosition(), 8);
    EXPECT_EQ(m_context.prefs.lastTable, "Batteries");

    // The books' last search is the one typed before the switch.
    press(window, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(window.list().model().columnCount(), 4);
    EXPECT_FALSE(window.masterList()->isColumnHidden(2));
    EXPECT_TRUE(window.masterList()->isColumnHidden(3));
    EXPECT_EQ(window.searchText()->text(), "Emma");
    // The operator is still "Equal to", so "Emma" matches the one book of that title exactly.
    EXPECT_EQ(window.list().model().rowCount(), 1);
    EXPECT_EQ(window.status().fieldText(2), "1 Item");
}

TEST_F(MainWindowTest, HighlightedRowShowsItsSummary)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    MainWindow& window = start();
    ASSERT_EQ(window.list().model().rowCount(), 3);
    // A load highlights the last row and shows its summary and the count.
    EXPECT_EQ(window.list().highlightedRow(), 2);
    EXPECT_EQ(message(window), "Information: Title: O'Brien's Tale");
    EXPECT_EQ(window.status().fieldText(2), "3 Items");

    // Moving the highlight alone changes the message and EditRow; no search is run for it.
    window.masterList()->selectRow(0);
    EXPECT_EQ(
        message(window), "Information: Title: Dune, Author: Frank Herbert, Publisher: Chilton");
    EXPECT_EQ(m_context.form.editRow, 0);
    window.masterList()->selectRow(1);
    // Emma has no publisher, so that part is left out and not shown as an empty value.
    EXPECT_EQ(message(window), "Information: Title: Emma, Author: Jane Austen");

    press(window, Qt::Key_2, Qt::AltModifier);
    // Looks for the battery by its size, so the test does not depend on how the two batteries are
    // ordered.
    for (int row = 0; row < window.list().model().rowCount(); ++row)
        if (window.list().model().cellText(row, 0) == "AA")
            window.masterList()->selectRow(row);
    EXPECT_EQ(message(window), "Information: Type: Alkaline, Brand: Duracell, Volts: 1.5");
}

TEST_F(MainWindowTest, ClickingAColumnTitleSortsTheListByItOneWayThenTheOther)
{
    seedDatabase([](Database& db) {
        insertBook(db, "Dune", "Frank Herbert", "Chilton");
        insertBook(db, "Emma", "Jane Austen", "");
        insertBook(db, "Anathem", "Neal Stephenson", "Atlantic");
        insertBook(db, "Beloved", "Toni Morrison", "Knopf");
    });
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    MainWindow& window = start();
    QHeaderView* header = window.masterList()->horizontalHeader();
    // Reads the first column from top to bottom. Unlike a set, the result also fixes the order of
    // the rows.
    auto titles = [&] {
        QStringList shown;
        for (int row = 0; row < window.list().model().rowCount(); ++row)
            shown << window.list().model().cellText(row, 0);
        return shown;
    };
    // Clicks ten pixels inside the column's left edge, well away from the border where a drag
    // would resize the column. The event goes to the header's viewport, which is the widget that
    // receives the mouse.
    auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    EXPECT_EQ(titles(), QStringList({"Anathem", "Beloved", "Dune", "Emma"}));
    // The table's own order is by title, but no column was picked for it, so no arrow is shown.
    EXPECT_FALSE(header->isSortIndicatorShown());

    clickTitle(1); // "Author"
    // Authors are compared from their first names on: Frank, Jane, Neal, Toni.
    EXPECT_EQ(titles(), QStringList({"Dune", "Emma", "Anathem", "Beloved"}));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // A sorted load ends like every load: the last row highlighted, its summary, the count.
    EXPECT_EQ(window.list().highlightedRow(), 3);
    EXPECT_EQ(
        message(window), "Information: Title: Beloved, Author: Toni Morrison, Publisher: Knopf");
    EXPECT_EQ(window.status().fieldText(2), "4 Items");

    clickTitle(1);
    EXPECT_EQ(titles(), QStringList({"Beloved", "Anathem", "Emma", "Dune"}));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Typing searches in the chosen order.
    window.searchText()->setText("o");
    // Emma drops out, having no "o" in title, author or publisher. Dune stays because of Chilton,
    // and the order is still by author, descending.
    EXPECT_EQ(titles(), QStringList({"Beloved", "Anathem", "Dune"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    clickTitle(2); // "Publisher": another column starts ascending
    // By publisher: Atlantic, Chilton, Knopf.
    EXPECT_EQ(titles(), QStringList({"Anathem", "Dune", "Beloved"}));
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // Choosing the table again brings back its own order, without an indicator.
    press(window, Qt::Key_3, Qt::AltModifier);
    // Choosing the table anew keeps its search text and resets just the order.
    EXPECT_EQ(window.searchText()->text(), "o");
    EXPECT_EQ(titles(), QStringList({"Anathem", "Beloved", "Dune"}));
    EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST_F(MainWindowTest, AnAppendedBatteryIsScrolledIntoViewWithoutMovingTheHighlight)
{
    seedDatabase([](Database& db) {
        for (int i = 0; i < 60; ++i)
            insertBattery(db, "AA", "Alkaline", QString("Brand %1").arg(i, 2, 10, QChar('0')), "");
    });
    writePreferences([](Preferences& p) { p.lastTable = "Batteries"; });
    MainWindow& window = start();
    QTableView* list = window.masterList();
    ASSERT_EQ(window.list().model().rowCount(), 60);
    // True when the row's first cell lies wholly inside the visible part of the list; a row that
    // is half cut off does not count.
    const auto shown = [list](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };
    // A load highlights the last row and brings it into view.
    EXPECT_TRUE(shown(59));
    // Choosing the table that is already listed loads it again, which has to end at the last row
    // as the first load did.
    window.ChangeDatabaseTable(TableId::Batteries);
    EXPECT_TRUE(shown(59));
    window.list().highlightRow(0);
    ASSERT_TRUE(shown(0));
    // The last row must be out of view at this point, or finding it visible at the end would show
    // nothing about scrolling.
    ASSERT_FALSE(shown(59));

    const TableInfo& batteries = tableInfo(TableId::Batteries);
    QStringList record(batteries.columns.size());
    // The size goes into the first column and the record number into the last one; the other
    // columns stay empty.
    record[0] = "D";
    record.last() = "61";
    // Two steps, as the row enters the model first and the returned update then moves the view.
    // The highlighted row is passed in so that its summary, not the new row's, can be shown.
    window.list().applyListUpdate(appendListRow(window.list().model(), batteries, record,
        rowContext(m_context), window.list().highlightedRow()));
    ASSERT_EQ(window.list().model().rowCount(), 61);
    EXPECT_TRUE(shown(60));
    // Scrolling to row 60 leaves the highlight on row 0.
    EXPECT_EQ(window.list().highlightedRow(), 0);
}

TEST_F(MainWindowTest, DeleteRemovesTheRecordAndTheRow)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    MainWindow& window = start();
    window.masterList()->selectRow(0);
    press(window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window.list().model().rowCount(), 2);
    // Emma has moved up from row 1 to row 0.
    EXPECT_EQ(window.list().model().cellText(0, 0), "Emma");
    EXPECT_EQ(m_context.db.scalar("SELECT count(*) FROM books"), "2");
    EXPECT_EQ(m_context.db.scalar("SELECT count(*) FROM books WHERE title='Dune'"), "0");
    // No row inherits the highlight, so a second Ctrl+D cannot delete the next record by accident.
    EXPECT_EQ(window.list().highlightedRow(), -1);
    EXPECT_EQ(window.status().fieldText(2), "2 Items");

    // Nothing highlighted: nothing happens.
    press(window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(m_context.db.scalar("SELECT count(*) FROM books"), "2");

    // A failing DELETE reports the database's error and keeps the row.
    window.masterList()->selectRow(1);
    // Drops the table behind the list's back: the rows stay on screen while the DELETE has nothing
    // to work on.
    ASSERT_TRUE(m_context.db.exec("DROP TABLE books"));
    press(window, Qt::Key_D, Qt::ControlModifier);
    // The row leaves the list after the database has deleted the record, so a failed DELETE leaves
    // both rows listed.
    EXPECT_EQ(window.list().model().rowCount(), 2);
    EXPECT_EQ(message(window), "Error: no such table: books");
}

TEST_F(MainWindowTest, ModeDispatchersCallTheCurrentTablesOperations)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    QStringList calls;
    // The first function adds and the second edits. The edit one notes EditRecord, which the
    // window has to set before it calls the form.
    m_hooks.forms.set(TableId::Books,
        {[&](FormServices&) { calls.append("add book"); },
            [&](FormServices& s) { calls.append("edit book " + s.context.form.editRecord); }});
    m_hooks.windows.exportAddresses = [&](MainWindow&) { calls.append("export addresses"); };
    MainWindow& window = start();

    window.masterList()->selectRow(1);
    const QString record = window.list().model().recordAt(1);
    press(window, Qt::Key_Return); // Enter in the search text edits the highlighted row
    press(window, Qt::Key_E, Qt::ControlModifier);
    press(window, Qt::Key_A, Qt::ControlModifier);
    // Return and Ctrl+E each edit the highlighted record, and Ctrl+A adds; the order of the calls
    // is compared too.
    EXPECT_EQ(calls, QStringList({"edit book " + record, "edit book " + record, "add book"}));
    EXPECT_EQ(m_context.form.editRow, 1);

    press(window, Qt::Key_F1);
    EXPECT_EQ(m_help.topics, QStringList{"book-collection.html"});

    // Tables without a registered form do nothing; lending refuses with its message.
    press(window, Qt::Key_2, Qt::AltModifier);
    // Empties the calls made for the books, so that any new entry comes from the batteries.
    calls.clear();
    press(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(calls.isEmpty());
    // Alt+7 is the lending list, which has no way to add a record from here.
    press(window, Qt::Key_7, Qt::AltModifier);
    press(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(message(window),
        "Information: You cannot add a new record in the lending list, only from the Books, "
        "Gadgets and Inventory lists");
}

TEST_F(MainWindowTest, ExportNamesTheTableOrOpensTheAddressExport)
{
    // The first column of each table gets an "x" and the others are left to their defaults, which
    // is enough to have one row to highlight.
    seedDatabase([](Database& db) {
        // One row in every table so that a row can be highlighted.
        for (const TableInfo& table : tableCatalog())
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1(%2) VALUES('x')")
                                    .arg(table.sqlName, table.columns[0])));
    });
    writePreferences();
    int addressExports = 0;
    m_hooks.windows.exportAddresses = [&](MainWindow&) { ++addressExports; };
    MainWindow& window = start();

    for (const TableInfo& table : tableCatalog()) {
        // Loading highlights the one row, so the highlight is taken away again below before the
        // empty case is tried.
        window.ChangeDatabaseTable(table.id);
        ASSERT_EQ(window.list().model().rowCount(), 1) << table.title.toStdString();
        window.list().highlightRow(-1);
        window.SelectExportMode(); // nothing highlighted: nothing happens
        // With nothing highlighted EditRow is -1, and the export goes no further.
        EXPECT_EQ(m_context.form.editRow, -1);
        window.list().highlightRow(0);
        window.list().SelectStatusBarMode();
        press(window, Qt::Key_X, Qt::ControlModifier);
        // Addresses open their own export window. A count of exactly 1 also shows that the call
        // without a highlighted row opened none.
        if (table.id == TableId::Addresses)
            EXPECT_EQ(addressExports, 1);
        else
            EXPECT_EQ(message(window),
                "Information: No export functions exist for the " + table.title + " table yet")
                << table.title.toStdString();
    }
}

TEST_F(MainWindowTest, TableSpecificCommandsFollowTheTable)
{
    writePreferences();
    MainWindow& window = start();
    struct Case
    {
        TableId table;
        // The expected state of four commands, in the order in which the cases list them.
        bool batch, lend, run, postcode; // enabled
    };
    const Case cases[] = {{TableId::Addresses, false, false, false, true},
        {TableId::Books, false, true, false, false}, {TableId::Documents, true, false, true, false},
        {TableId::Lending, false, false, false, false}};
    for (const Case& c : cases) {
        window.ChangeDatabaseTable(c.table);
        const std::string table = tableInfo(c.table).title.toStdString();
        // The menu action and its tool button are both checked because they are what the user sees
        // greyed out.
        EXPECT_EQ(window.batchImportAction()->isEnabled(), c.batch) << table;
        EXPECT_EQ(window.toolButton(MainWindow::Command::BatchImport)->isEnabled(), c.batch)
            << table;
        EXPECT_EQ(window.lendAction()->isEnabled(), c.lend) << table;
        EXPECT_EQ(window.toolButton(MainWindow::Command::Lend)->isEnabled(), c.lend) << table;
        EXPECT_EQ(window.runDocumentAction()->isEnabled(), c.run) << table;
        EXPECT_EQ(window.postcodeAction()->isEnabled(), c.postcode) << table;
    }
    // The shortcut still reaches the command whatever the table.
    int batchImports = 0;
    // Set on the window's own hooks, since the window is already running. The last case left
    // Lending listed, where batch import is greyed out.
    window.hooks().windows.batchImport = [&](MainWindow&) { ++batchImports; };
    press(window, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(batchImports, 1);
}

TEST_F(MainWindowTest, FunctionKeysToggleSwitchesWithTheirMessages)
{
    writePreferences([](Preferences& p) {
        p.snapOn = 1;
        p.toolTipsOn = 1;
        p.toolBarOn = 1;
    });
    MainWindow& window = start();
    struct Case
    {
        Qt::Key key;
        // A pointer to the member, so that one loop can read and compare four different switches.
        int Preferences::*value;
        // The message of the first press, with the second press's after it. The preferences above
        // set three switches to 1 but not the fading, so its first press turns it on and its two
        // texts come the other way round.
        const char* off;
        const char* on;
    };
    const Case cases[] = {
        {Qt::Key_F2, &Preferences::fadingOn,
            "Fading of forms in and out of the screen has now been turned on.",
            "Fading of forms in and out of the screen has now been turned off."},
        {Qt::Key_F3, &Preferences::snapOn, "Snapping forms to borders has now been turned off.",
            "Snapping forms to borders has now been turned on."},
        {Qt::Key_F4, &Preferences::toolTipsOn,
            "The global form tool tips have now been turned off.",
            "The global form tool tips have now been turned on."},
        {Qt::Key_F5, &Preferences::toolBarOn, "The toolbar area has now been turned off.",
            "The toolbar area has now been turned on."},
    };
    for (const Case& c : cases) {
        const int before = m_context.prefs.*c.value;
        press(window, c.key);
        // The switches hold 0 or 1, so 1 - before is the other value: 1 gives 0 and 0 gives 1.
        EXPECT_EQ(m_context.prefs.*c.value, 1 - before);
        EXPECT_EQ(message(window), QString("Information: ") + c.off);
        press(window, c.key);
        EXPECT_EQ(m_context.prefs.*c.value, before);
        EXPECT_EQ(message(window), QString("Information: ") + c.on);
    }

    // F4 twice leaves every tip present once.
    EXPECT_EQ(window.tips().countFor(&window), 19);
    press(window, Qt::Key_F4);
    EXPECT_EQ(window.tips().countFor(&window), 0);
    press(window, Qt::Key_F4);
    EXPECT_EQ(window.tips().countFor(&window), 19);

    // F5 moves the list and writes the preferences at once.
    press(window, Qt::Key_F5);
    EXPECT_FALSE(window.isToolBarShown());
    EXPECT_EQ(window.masterList()->geometry(), QRect(0, 0, 800, 510));
    // Read back from the file while the window is still open, so the change does not wait for the
    // exit.
    EXPECT_EQ(ReadPreferencesFile(paths().preferencesFile).toolBarOn, 0);
    press(window, Qt::Key_F5);
    EXPECT_EQ(window.masterList()->geometry(), QRect(0, 35, 800, 475));
    EXPECT_EQ(ReadPreferencesFile(paths().preferencesFile).toolBarOn, 1);

    // A value other than 0 or 1 is left alone, silently.
    m_context.prefs.snapOn = 7;
    // A known message is put in place first; finding it unchanged afterwards proves that F3 said
    // nothing.
    window.status().SetStat("before", StatusKind::Info);
    press(window, Qt::Key_F3);
    EXPECT_EQ(m_context.prefs.snapOn, 7);
    EXPECT_EQ(message(window), "Information: before");
}

TEST_F(MainWindowTest, OpeningAnotherDatabase)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    MainWindow& window = start();
    ASSERT_EQ(window.list().model().rowCount(), 3);

    // Cancelled: nothing changes.
    press(window, Qt::Key_O, Qt::ControlModifier);
    // The question was asked once. No answer has been set yet, which counts as a cancel.
    ASSERT_EQ(m_requesters.calls.size(), 1u);
    EXPECT_EQ(m_requesters.calls[0].title, "Open another database");
    EXPECT_EQ(m_requesters.calls[0].start, paths().databaseFile);
    // Labels and patterns alternate, separated by "|"; patterns of the same entry are separated by
    // a semicolon.
    EXPECT_EQ(m_requesters.calls[0].patterns,
        "Quorvex database file (*.yvn)|*.yvn|Sample databases (*.sample)|*.sample|Standard "
        "extensions (*.db)|*.db;*.db3");

    // Not a database: the message box, and the working connection stays.
    const QString junk = m_folder.file("junk.yvn");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closed before the program opens it, so that all 4096 bytes are in the file by then.
    file.close();
    m_requesters.answer = junk;
    press(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(m_messages.errors.size(), 1u);
    EXPECT_EQ(m_messages.errors[0].first, "Database open error");
    // The specified text, then why and which file.
    EXPECT_EQ(m_messages.errors[0].second,
        "There was a serious problem attempting to open your database, try another one\n\n"
        "The file is not a database:\n"
            + junk);
    // The old connection must outlive the failed attempt: path, records and list are all as
    // before.
    EXPECT_EQ(m_context.db.path(), paths().databaseFile);
    EXPECT_EQ(m_context.db.scalar("SELECT count(*) FROM books"), "3");
    EXPECT_EQ(window.list().model().rowCount(), 3);

    // Another real database: the last table is shown from it.
    const QString other = m_folder.file("other.db");
    {
        // The inner block closes this connection again before the program opens the file.
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, other).ok);
        insertBook(db, "Persuasion", "Jane Austen", "");
    }
    m_requesters.answer = other;
    press(window, Qt::Key_O, Qt::ControlModifier);
    // Still the one error from the junk file, so this opening raised none.
    EXPECT_EQ(m_messages.errors.size(), 1u);
    EXPECT_EQ(m_context.db.path(), other);
    ASSERT_EQ(window.list().model().rowCount(), 1);
    EXPECT_EQ(window.list().model().cellText(0, 0), "Persuasion");
}

TEST_F(MainWindowTest, DatabaseLockedAtTheStartIsReportedWithItsReason)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    Database other;
    ASSERT_TRUE(other.open(paths().databaseFile));
    // An exclusive transaction on a second connection keeps the program from reading the file. It
    // lasts until "other" is destroyed at the end of the test.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.exec("INSERT INTO books(title) VALUES('being written')"));

    QElapsedTimer timer;
    timer.start();
    MainWindow& window = start();
    // A locked file may delay the start, but it has to give up within five seconds and not hang.
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(m_messages.errors.size(), 1u);
    EXPECT_EQ(m_messages.errors[0].first, "Database open error");
    EXPECT_EQ(m_messages.errors[0].second,
        "There was a serious problem attempting to connect to the system database, try another "
        "one\n\nThe database file is locked by another program:\n"
            + paths().databaseFile);
    // The window opens without a database, so the user can still pick another one.
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(m_context.db.isOpen());
}

TEST_F(MainWindowTest, DatabaseWithoutTheTableShowsTheErrorAndAnEmptyList)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    {
        Database db;
        ASSERT_TRUE(db.open(paths().databaseFile));
        ASSERT_TRUE(db.exec("DROP TABLE books"));
    }
    // The start-up creates the missing table again, so remove it behind the program's back.
    MainWindow& window = start();
    ASSERT_TRUE(m_context.db.exec("DROP TABLE books"));
    // Books was listed already; choosing it again runs the query that now fails.
    window.ChangeDatabaseTable(TableId::Books);
    EXPECT_EQ(window.list().model().rowCount(), 0);
    EXPECT_TRUE(message(window).startsWith("Error: no such table"));
}

struct ExitCase
{
    // The preference as raw text, because values other than "0" and "1" are tested too.
    const char* backupOnExit;
    bool backupMade;
};

// GoogleTest finds this function by its name and uses it to describe the parameter; without it the
// bytes of the struct would be printed.
void PrintTo(const ExitCase& c, std::ostream* out)
{
    *out << '"' << c.backupOnExit << (c.backupMade ? "\" makes a backup" : "\" makes none");
}

// BackupOnExit/ExitSequenceTest.SavesPreferencesAndBacksUpOnlyForOne/text_yes, .../empty.
std::string exitCaseName(const ::testing::TestParamInfo<ExitCase>& info)
{
    // GoogleTest accepts letters and digits in such names but no empty ones, so the empty text
    // gets a word of its own.
    const std::string text = info.param.backupOnExit;
    return text.empty() ? "empty" : "text_" + text;
}

class ExitSequenceTest : public ShellFixture, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(ExitSequenceTest, SavesPreferencesAndBacksUpOnlyForOne)
{
    writePreferences([](Preferences& p) { p.backupOnExit = GetParam().backupOnExit; });
    MainWindow& window = start();
    bool quit = false;
    // Notes the request and does not quit, which lets the test look at the window between the
    // request and the exit sequence.
    QObject::connect(&window, &MainWindow::quitRequested, &window, [&] { quit = true; });
    window.ChangeDatabaseTable(TableId::Recipes);
    window.searchText()->setText("soup");

    window.close(); // the close box asks to quit; the window stays until the exit sequence
    EXPECT_TRUE(quit);
    EXPECT_TRUE(window.isVisible());

    // Takes the place of the program's own end: it hides the window, saves the preferences and
    // makes the backup if it is wanted.
    RunExitSequence(m_context, window);
    EXPECT_FALSE(window.isVisible());
    const Preferences saved = ReadPreferencesFile(paths().preferencesFile);
    EXPECT_EQ(saved.lastTable, "Recipes");
    // The last typed text is saved under its own table, without another search or switch before
    // the exit.
    EXPECT_EQ(saved.lastSearchFor(TableId::Recipes), "soup");
    // Just the text "1" asks for a backup. "11" shows that the whole text is compared, not its
    // beginning.
    EXPECT_EQ(QFile::exists(backupFileName(paths().databaseFile, Today)), GetParam().backupMade);
    // Named after the weekday, so the file is used again a week later.
    EXPECT_TRUE(backupFileName(paths().databaseFile, Today).endsWith(".Thu"));
}

INSTANTIATE_TEST_SUITE_P(BackupOnExit, ExitSequenceTest,
    ::testing::Values(ExitCase{"1", true}, ExitCase{"0", false}, ExitCase{"yes", false},
        ExitCase{"", false}, ExitCase{"11", false}),
    exitCaseName);

// The start-up database file was missing or empty: the database made new at this start
// holds nothing, and the exit backup leaves the good weekday backup alone.
class NewDatabaseExitTest : public ShellFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(NewDatabaseExitTest, KeepsTheWeekdayBackup)
{
    const QString backup = backupFileName(paths().databaseFile, Today);
    // The program has not run yet in this test, so its database folder has to be made by hand.
    QDir().mkpath(paths().databaseDir);
    {
        Database db;
        // A good backup from an earlier run, with one book in it that must still be there at the
        // end.
        ASSERT_TRUE(OpenSystemDatabase(db, backup).ok);
        insertBook(db, "Dune", "Frank Herbert", "Chilton");
    }
    const bool emptyFile = GetParam();
    if (emptyFile) {
        // Opening for writing and closing again leaves a file of zero bytes. In the other run
        // there is no file at all.
        QFile file(paths().databaseFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    writePreferences();
    MainWindow& window = start();
    RunExitSequence(m_context, window);

    Database kept;
    // Opens an existing file only; otherwise a lost backup would be replaced by a new empty
    // database and the cause of the failure hidden.
    ASSERT_TRUE(kept.open(backup, Database::OpenMode::ExistingOnly));
    EXPECT_EQ(kept.scalar("SELECT title FROM books"), "Dune");
    EXPECT_EQ(window.status().fieldText(0),
        "Error: " + paths().databaseFile
            + " could not be backed up: the database was created new at this start; "
              "Yalvorn Quorvex v1.11.0.yvn.Thu is kept");
    // The window is gone: the refusal is also shown where it is read before it closes.
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_EQ(m_messages.errors.front().first, "Backup on exit");
    // The box shows the same text as the status bar, without the "Error: " that the status bar
    // puts in front.
    EXPECT_EQ("Error: " + m_messages.errors.front().second, window.status().fieldText(0));
}

INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, NewDatabaseExitTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) {
        // Readable names in place of the numbers the two runs would get.
        return std::string(info.param ? "empty_file" : "missing_file");
    });

// As the X11 window system does, gives the main window its activation back the moment a
// drop-down list closes (the list never takes the keyboard focus from it there).
class ActivationReturns final : public QObject
{
public:
    explicit ActivationReturns(QWidget* window)
        : m_window(window)
    { }
    // Reacts when the list it is installed on hides. Returning false lets the event go on to the
    // list, which still has to close.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            QApplication::setActiveWindow(m_window);
        return false;
    }

private:
    // Borrowed, not owned: the window has to exist for as long as lists are being closed.
    QWidget* m_window;
};

TEST_F(MainWindowTest, EnterInAnOpenDropDownOnlyPicksTheEntry)
{
    seedBooksAndBatteries();
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    int edits = 0;
    // An edit function for each table, because the table picked last changes which one Enter would
    // reach.
    for (const TableInfo& table : tableCatalog())
        m_hooks.forms.set(table.id, {{}, [&](FormServices&) { ++edits; }});
    MainWindow& window = start();
    ActivationReturns activation(&window);

    // The table selector comes last, since picking a table reloads the list and resets the field.
    for (QComboBox* combo :
        {window.operatorSelector(), window.fieldSelector(), window.tableSelector()}) {
        const std::string name = combo->currentText().toStdString();
        // The list of a combo box lives in a popup window of its own, and that window is the one
        // that hides.
        combo->view()->window()->installEventFilter(&activation);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(combo, Qt::LeftButton);
        ASSERT_TRUE(eventually([] { return QApplication::activePopupWidget() != nullptr; }))
            << name;
        const int before = combo->currentIndex();
        // Keys go to whichever widget has the focus at that moment, as they would from a keyboard;
        // the open list may have taken it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name;
        // One step down from the entry that was current, taken over by Return.
        EXPECT_EQ(combo->currentIndex(), before + 1) << name;
        // Return is also a shortcut for editing, so a key that got past the closing list would be
        // counted here.
        EXPECT_EQ(edits, 0) << name;
    }
    // Books is index 2 and one step down is index 3.
    EXPECT_EQ(m_context.currentTable, TableId::Documents); // the table picked last

    // Enter outside a drop-down still edits.
    window.ChangeDatabaseTable(TableId::Books);
    press(window, Qt::Key_Return);
    EXPECT_EQ(edits, 1);
}

TEST_F(MainWindowTest, TextsThatDoNotFitAreShownWholeInTheirTips)
{
    writePreferences();
    MainWindow& window = start();
    StatusBar& bar = window.status();

    // A long message is cut in the middle with "…" and its tip holds it whole; a short one
    // has no tip.
    const QString longText = QString("A record with a rather long title, ").repeated(4);
    bar.SetStat(longText, StatusKind::Info);
    FittedText* messages = bar.fieldPanel(0);
    // The field's text stays whole; cutting affects what is drawn and not what is stored.
    EXPECT_EQ(bar.fieldText(0), "Information: " + longText);
    EXPECT_TRUE(messages->isCut());
    EXPECT_TRUE(messages->shownText().contains(QChar(0x2026)));
    EXPECT_TRUE(messages->shownText().endsWith("title, ")); // the end stays readable
    EXPECT_EQ(messages->toolTip(), "Information: " + longText);
    bar.SetStat("saved", StatusKind::Info);
    EXPECT_FALSE(messages->isCut());
    // The tip of the long message must go when a short one replaces it.
    EXPECT_EQ(messages->toolTip(), "");

    // Counts up to seven digits are shown whole.
    for (const char* count : {"1", "100000", "9999999"}) {
        bar.SetStat(count, StatusKind::Count);
        EXPECT_EQ(bar.fieldPanel(2)->shownText(), bar.fieldText(2)) << count;
    }
}

TEST_F(MainWindowTest, ACutListCellShowsItsWholeTextAsATip)
{
    seedDatabase([](Database& db) {
        insertBattery(db, "AA", "Alkaline", "Duracell", "1.5");
        insertBattery(db, "LR44 button cell, 11.6 x 5.4 mm", "Alkaline", "Varta", "1.5");
    });
    writePreferences([](Preferences& p) {
        p.lastTable = "Batteries";
        p.toolTipsOn = 1;
    });
    MainWindow& window = start();
    QTableView* list = window.masterList();
    // The column has to be this narrow for the long size to be cut while "AA" still fits.
    ASSERT_EQ(list->columnWidth(0), 60);
    const auto hover = [&](int row) {
        // Takes away both kinds of tip first, so that whatever is visible afterwards comes from
        // this hover. QToolTip hides with a short delay, which is why it is waited for.
        QToolTip::hideText();
        window.tips().hideBalloon();
        ASSERT_TRUE(eventually([] { return !QToolTip::isVisible(); }));
        const QPoint at = list->visualRect(window.list().model().index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
    };
    // There are two rows, so 1 - longRow is always the other one, whichever way they are sorted.
    const int longRow = window.list().model().cellText(0, 0) == "AA" ? 1 : 0;

    // The cut cell's text goes before the list's balloon; a cell that fits shows the balloon.
    hover(longRow);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "LR44 button cell, 11.6 x 5.4 mm");
    hover(1 - longRow);
    EXPECT_FALSE(QToolTip::isVisible());
    // The balloon is a pointer that can be null, so it is checked before it is used.
    ASSERT_NE(window.tips().balloon(), nullptr);
    EXPECT_TRUE(window.tips().balloon()->isVisible());

    // With the balloons off (and back on) the cut cell still shows its text.
    press(window, Qt::Key_F4);
    press(window, Qt::Key_F4);
    hover(longRow);
    EXPECT_EQ(QToolTip::text(), "LR44 button cell, 11.6 x 5.4 mm");
}

TEST_F(MainWindowTest, StatusBarKinds)
{
    writePreferences();
    MainWindow& window = start();
    StatusBar& bar = window.status();
    bar.SetStat("saved", StatusKind::Info);
    EXPECT_EQ(bar.fieldText(0), "Information: saved");
    bar.SetStat("locked", StatusKind::Error);
    EXPECT_EQ(bar.fieldText(0), "Error: locked");
    for (const auto& [count, text] : std::vector<std::pair<QString, QString>>{
             {"0", "0 Item"}, {"1", "1 Item"}, {"2", "2 Items"}, {"100000", "100000 Items"}}) {
        bar.SetStat(count, StatusKind::Count);
        // "Item" is kept for 0 as well as for 1; the plural starts at 2.
        EXPECT_EQ(bar.fieldText(2), text);
    }
    bar.SetStat("$12", StatusKind::Total);
    EXPECT_EQ(bar.fieldText(1), "Total $12");
    // This kind empties the field and takes no notice of the text it is given.
    bar.SetStat("ignored", StatusKind::ClearTotal);
    EXPECT_EQ(bar.fieldText(1), "");
    // No kind has this number, so the call must leave all fields as they were.
    bar.SetStat("nothing", StatusKind(9));
    EXPECT_EQ(bar.fieldText(0), "Error: locked");
    EXPECT_EQ(bar.fieldText(2), "100000 Items");
}

} // namespace

namespace {

// The main window with the real record forms behind it.
class MainWindowWithFormsTest : public FormFixture
{
protected:
    // The base class has to build the window and the database before the batteries can be
    // inserted. The record numbers checked at the end are what the tests below count on.
    void SetUp() override
    {
        FormFixture::SetUp();
        // Listed by brand: record n on row n - 1.
        for (const char* brand : {"Ansmann", "Duracell", "Energizer", "Varta"})
            insert(TableId::Batteries, {"AA", "Alkaline", brand});
        showTable("Batteries");
        ASSERT_EQ(list().recordAt(2), "3");
        ASSERT_EQ(list().recordAt(3), "4");
    }

    BatteryForm* openedForm()
    {
        // Finds the form a command has just opened and brings it to the front. It can return null,
        // so callers check the pointer before they type.
        BatteryForm* form = openWindow<BatteryForm>();
        EXPECT_TRUE(activated(form));
        return form;
    }

    void doubleClickRow(int row)
    {
        QTableView* view = window->masterList();
        // Aims at the middle of the row's first cell, in the coordinates of the viewport.
        QTest::mouseDClick(
            view->viewport(), Qt::LeftButton, {}, view->visualRect(list().index(row, 0)).center());
    }
};

TEST_F(MainWindowWithFormsTest, AnOpenFormSavesToTheRecordItWasOpenedWith)
{
    // A copy of the record that must not change, taken before anything is edited.
    const RecordValues fourth = stored(TableId::Batteries, "4");
    window->list().highlightRow(2);
    window->SelectEditMode();
    BatteryForm* form = openedForm();
    ASSERT_NE(form, nullptr);
    QWidget* field = form->focusWidget();
    // Selects the old text, so that typing replaces it and does not add to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "Zz");

    // A double click, Enter and Ctrl+E on another row while the form is open change nothing.
    doubleClickRow(3);
    ASSERT_TRUE(activated(window.get()));
    QTest::keyClick(window->searchText(), Qt::Key_Return);
    QTest::keyClick(window->searchText(), Qt::Key_E, Qt::ControlModifier);
    // Row 2 holds record 3. Had the double click or the keys taken over, this would be record 4 on
    // row 3, and saving would overwrite the wrong battery.
    EXPECT_EQ(context.form.editRecord, "3");
    EXPECT_EQ(context.form.editRow, 2);
    EXPECT_EQ(openWindowCount<BatteryForm>(), 1);

    ASSERT_TRUE(activated(form));
    QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
    // The form closes a little after the key, so its end is waited for before the record is read.
    ASSERT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
    const RecordValues third = stored(TableId::Batteries, "3");
    EXPECT_TRUE(third.contains("Zz")) << third.join('|').toStdString();
    // Compared with the copy taken at the start, field by field.
    EXPECT_EQ(stored(TableId::Batteries, "4"), fourth);
    EXPECT_TRUE(list().cellTexts(2).contains("Zz"));
    EXPECT_EQ(list().cellTexts(3).mid(0, 3), QStringList({"AA", "Alkaline", "Varta"}));
    EXPECT_EQ(window->list().highlightedRow(), 2); // the edited row comes back
}

TEST_F(MainWindowWithFormsTest, ASavedNewRecordIsHighlightedAndCounted)
{
    // The highlight starts on another row, so that finding it on the new one is the work of the
    // save.
    window->list().highlightRow(1);
    window->list().SelectStatusBarMode();
    window->SelectAddMode();
    BatteryForm* form = openedForm();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->focusWidget(), "Button");
    QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));

    ASSERT_EQ(list().rowCount(), 5);
    // The new row stands at the end of the list, after the four that were there.
    EXPECT_EQ(list().cellText(4, 0), "Button");
    EXPECT_EQ(window->list().highlightedRow(), 4);
    // EditRow moves along with the highlight, so a following edit or delete would mean the new
    // record.
    EXPECT_EQ(context.form.editRow, 4);
    EXPECT_EQ(window->status().fieldText(2), "5 Items");
    EXPECT_TRUE(messageField().startsWith("Information: ")) << messageField().toStdString();
}

TEST_F(MainWindowWithFormsTest, LoadsMoveEditRowToTheRowTheyHighlight)
{
    EXPECT_EQ(context.form.editRow, 3); // the table's load highlights the last row
    // Setting the text searches at once; one row is left, and its number is 0.
    window->searchText()->setText("Duracell");
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(context.form.editRow, 0);

    // A form opened right after the load highlights that row again when it closes.
    window->SelectAddMode();
    BatteryForm* form = openedForm();
    ASSERT_NE(form, nullptr);
    // Takes the highlight away while the form is open, so that it can come back just through
    // EditRow.
    window->list().highlightRow(-1);
    QTest::keyClick(form, Qt::Key_Escape);
    ASSERT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
    EXPECT_EQ(window->list().highlightedRow(), 0);

    // A table switch loads the list again.
    window->searchText()->setText("");
    ASSERT_EQ(list().rowCount(), 4);
    // Moves off the last row first, so that a return to row 3 has to come from the load.
    window->list().highlightRow(1);
    window->ChangeDatabaseTable(TableId::Batteries);
    EXPECT_EQ(context.form.editRow, 3);

    // While an edit form is open a load leaves EditRow and EditRecord to the form.
    window->list().highlightRow(1);
    window->SelectEditMode();
    ASSERT_NE(openedForm(), nullptr);
    // All four batteries match "a", so a load that took over EditRow would set it to 3. The open
    // form keeps row 1 and record 2, and its save still goes to the battery it shows.
    window->searchText()->setText("a");
    EXPECT_EQ(context.form.editRow, 1);
    EXPECT_EQ(context.form.editRecord, "2");
}

} // namespace
