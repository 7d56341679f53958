// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+D deletes at once and Ctrl+Z brings the deleted records back, in a running main
// window, also after the program died right after the deletes.
#include "ShellFixture.h"
#include "core/dumps/TableDump.h"
#include "core/undo/DeleteUndo.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <csignal>
#include <optional>

using namespace quorvex;
using namespace quorvex::test;

namespace {

const QDate Today{2009, 3, 5};

QString messageOf(MainWindow& window)
{
    return window.status().fieldText(0);
}

void press(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    window.searchText()->setFocus();
    QTest::keyClick(window.searchText(), key, mods);
}

int rowOf(MainWindow& window, const QString& title)
{
    for (int row = 0; row < window.list().model().rowCount(); ++row)
        if (window.list().model().cellText(row, 0) == title)
            return row;
    return -1;
}

// Highlights a row with the mouse, as the user does before Ctrl+D.
void clickRow(MainWindow& window, const QString& title)
{
    QTableView* list = window.masterList();
    const int row = rowOf(window, title);
    ASSERT_GE(row, 0) << title.toStdString();
    list->scrollTo(window.list().model().index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
        list->visualRect(window.list().model().index(row, 0)).center());
    ASSERT_EQ(window.list().highlightedRow(), row);
}

class DeleteUndoWindowTest : public ShellFixture
{
protected:
    void seed()
    {
        seedDatabase([](Database& db) {
            insertBook(db, "Dune", "Frank Herbert", "Chilton");
            insertBook(db, "Emma", "Jane Austen", "");
            insertBattery(db, "AA", "Alkaline", "Duracell", "1.5");
        });
        writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    }
};

TEST_F(DeleteUndoWindowTest, CtrlZBringsTheLastDeletesBackIntoTheirLists)
{
    seed();
    MainWindow& window = start();
    const QString dune = window.list().model().recordAt(rowOf(window, "Dune"));

    clickRow(window, "Dune");
    press(window, Qt::Key_D);
    EXPECT_EQ(rowOf(window, "Dune"), -1);
    EXPECT_EQ(messageOf(window),
        QString("Information: Deleted: Title: Dune, Author: Frank Herbert, Publisher: Chilton "
                "\u2014 Ctrl+Z brings it back"));
    press(window, Qt::Key_2, Qt::AltModifier);
    clickRow(window, "AA");
    press(window, Qt::Key_D);
    EXPECT_EQ(window.list().model().rowCount(), 0);

    // The database keeps its own tables only: the dump window lists no more than before.
    EXPECT_EQ(ListDumpTables(m_context.db).size(), 10);

    // Newest first: the battery into the battery list ...
    press(window, Qt::Key_Z);
    ASSERT_EQ(window.list().model().rowCount(), 1);
    EXPECT_EQ(window.list().highlightedRow(), 0);
    EXPECT_EQ(messageOf(window),
        "Information: Brought back: Type: Alkaline, Brand: Duracell, Volts: 1.5");
    EXPECT_EQ(window.status().fieldText(2), "1 Item");

    // ... then the book, by the menu entry, into the books' list (which a search left it out
    // of), under its own record number and highlighted.
    press(window, Qt::Key_3, Qt::AltModifier);
    QTest::keyClicks(window.searchText(), "Emma");
    ASSERT_EQ(window.list().model().rowCount(), 1);
    press(window, Qt::Key_2, Qt::AltModifier);
    window.action(MainWindow::Command::UndoDelete)->trigger();
    EXPECT_EQ(m_context.currentTable, TableId::Books);
    const int back = rowOf(window, "Dune");
    ASSERT_GE(back, 0);
    EXPECT_EQ(window.list().model().recordAt(back), dune);
    EXPECT_EQ(window.list().highlightedRow(), back);
    EXPECT_EQ(window.list().model().rowCount(), 2);
    EXPECT_EQ(window.searchText()->text(), "Emma");
    EXPECT_EQ(
        m_context.db.scalar("SELECT author FROM books WHERE record = ?", {dune}), "Frank Herbert");

    press(window, Qt::Key_Z);
    EXPECT_EQ(messageOf(window), "Information: Nothing to bring back");
}

TEST_F(DeleteUndoWindowTest, AfterACleanExitTheDeletesStand)
{
    seed();
    MainWindow& window = start();
    clickRow(window, "Emma");
    press(window, Qt::Key_D);
    RunExitSequence(m_context, window);
    EXPECT_FALSE(hasDeletedRecord(m_context.db));
    EXPECT_EQ(m_context.db.scalar("SELECT count(*) FROM books"), "1");
}

// The death test runs the child in a fresh copy of this program; it finds the parent's
// data folder here.
const char* const CrashFolderVariable = "QUORVEX_UNDO_CRASH_FOLDER";

// In the child: a running main window deletes three books with Ctrl+D, then the process is
// killed, with no exit sequence and no destructor run.
[[noreturn]] void deleteThreeBooksAndDie(const QString& programDir)
{
    AppContext context;
    FakeRequesters requesters;
    FakeHelp help;
    FakeShell shell;
    FakeMessages messages;
    StartedShell started = RunStartup(
        context, {&requesters, &help, &shell, &messages}, ShellHooks{}, {programDir, Today});
    waitForList(*started.window);
    for (const char* title : {"Dune", "Kim", "Emma"}) {
        clickRow(*started.window, title);
        press(*started.window, Qt::Key_D);
    }
    std::raise(SIGKILL);
    std::abort();
}

TEST(DeleteUndoAfterACrash, ThreeDeletedBooksComeBackWithTheirNumbersAndPictures)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString inherited = qEnvironmentVariable(CrashFolderVariable);
    std::optional<TempFolder> folder;
    QString programDir = inherited;
    QStringList records;
    if (inherited.isEmpty()) {
        folder.emplace();
        programDir = folder->path();
        const AppPaths paths = AppPaths::forProgramDir(programDir);
        paths.createDirectories();
        {
            Database db;
            ASSERT_TRUE(OpenSystemDatabase(db, paths.databaseFile).ok);
            for (const char* title : {"Dune", "Emma", "Ivanhoe", "Kim"}) {
                ASSERT_TRUE(db.exec("INSERT INTO books(title, picture, deleted) VALUES(?, ?, 'No')",
                    {title, QString(title).toLower() + ".png"}));
                records << db.lastInsertRowId();
                QImage cover(24, 32, QImage::Format_RGB32);
                cover.fill(Qt::darkBlue);
                ASSERT_TRUE(cover.save(paths.bookPictures + QString(title).toLower() + ".png"));
            }
        }
        Preferences prefs;
        ASSERT_TRUE(CreatePreferencesFile(paths.preferencesFile));
        prefs = ReadPreferencesFile(paths.preferencesFile);
        prefs.lastTable = "Books";
        prefs.fadingOn = 0;
        ASSERT_TRUE(SavePreferencesFile(paths.preferencesFile, prefs));
        qputenv(CrashFolderVariable, programDir.toLocal8Bit());
    }
    EXPECT_EXIT(deleteThreeBooksAndDie(programDir), ::testing::KilledBySignal(SIGKILL), "");
    qunsetenv(CrashFolderVariable);

    // Started again: the three are gone from the database ...
    AppContext context;
    FakeRequesters requesters;
    FakeHelp help;
    FakeShell shell;
    FakeMessages messages;
    StartedShell started = RunStartup(
        context, {&requesters, &help, &shell, &messages}, ShellHooks{}, {programDir, Today});
    MainWindow& window = *started.window;
    ASSERT_TRUE(waitForList(window));
    ASSERT_EQ(window.list().model().rowCount(), 1);
    EXPECT_EQ(window.list().model().cellText(0, 0), "Ivanhoe");

    // ... and Ctrl+Z brings all three back, newest first, as they were.
    for (const char* title : {"Emma", "Kim", "Dune"}) {
        press(window, Qt::Key_Z);
        const int row = rowOf(window, title);
        ASSERT_GE(row, 0) << title;
        EXPECT_EQ(window.list().highlightedRow(), row) << title;
    }
    EXPECT_EQ(window.list().model().rowCount(), 4);
    EXPECT_EQ(window.status().fieldText(2), "4 Items");
    const char* const titles[] = {"Dune", "Emma", "Ivanhoe", "Kim"};
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(window.list().model().recordAt(rowOf(window, titles[i])), records[i])
            << titles[i];
    const AppPaths paths = AppPaths::forProgramDir(programDir);
    for (int i = 0; i < records.size(); ++i) {
        const QString picture
            = context.db.scalar("SELECT picture FROM books WHERE record = ?", {records[i]});
        EXPECT_TRUE(picture.endsWith(".png")) << i;
        EXPECT_FALSE(QImage(paths.bookPictures + picture).isNull()) << i;
    }
    press(window, Qt::Key_Z);
    EXPECT_EQ(messageOf(window), "Information: Nothing to bring back");
}

} // namespace
