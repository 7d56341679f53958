// SPDX-License-Identifier: GPL-3.0-or-later
// Searches of the running program run on a thread of their own: the window takes keys while
// a search runs, and only the newest search's rows reach the list.
#include "ShellFixture.h"
#include "core/search/LastScreen.h"
#include "core/search/ListRecords.h"
#include "gui/shell/BackgroundSearch.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/SearchIndexBuilder.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>

using namespace quorvex;
using namespace std::chrono_literals;

namespace {

const int BookCount = 1000;

// Titles "Book 0" to "Book 999"; every tenth is by "Abcott", the others by "Zed".
void fillBooks(Database& db)
{
    ASSERT_TRUE(db.beginTransaction());
    for (int i = 0; i < BookCount; ++i)
        test::insertBook(db, QStringLiteral("Book %1").arg(i),
            i % 10 == 0 ? QStringLiteral("Abcott") : QStringLiteral("Zed"), QStringLiteral("Pub"));
    ASSERT_TRUE(db.commit());
}

// Enough books for a search to show the list's last screen before the whole list; titles
// "Book 1" to "Book 6000", every tenth by "Abcott".
const int ManyBooks = 6000;

void fillManyBooks(Database& db)
{
    ASSERT_TRUE(db.exec(QStringLiteral(
        "INSERT INTO books(title, author, publisher, deleted) WITH RECURSIVE n(i) AS (SELECT 1 "
        "UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT 'Book ' || i, CASE WHEN i % 10 = 0 "
        "THEN 'Abcott' ELSE 'Zed' END, 'Pub', 'No' FROM n")
                            .arg(ManyBooks)));
}

class BackgroundSearchWindowTest : public test::ShellFixture
{
protected:
    MainWindow& startWithBooks(void (*fill)(Database&) = &fillBooks)
    {
        seedDatabase(fill);
        writePreferences([](Preferences& prefs) { prefs.lastTable = QStringLiteral("Books"); });
        return start(true);
    }
};

} // namespace

TEST_F(BackgroundSearchWindowTest, TheWindowIsShownAtOnceAndItsListFollows)
{
    MainWindow& window = startWithBooks();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.list().isSearching());
    EXPECT_EQ(window.list().model().rowCount(), 0);
    ASSERT_TRUE(test::waitForList(window));
    ASSERT_EQ(window.list().model().rowCount(), BookCount);
    // Sorted by title, numbers by value; the last row is highlighted and the count is shown.
    EXPECT_EQ(window.list().model().cellText(BookCount - 1, 0), "Book 999");
    EXPECT_EQ(window.list().highlightedRow(), BookCount - 1);
    EXPECT_EQ(window.status().fieldText(2), "1000 Items");
}

TEST_F(BackgroundSearchWindowTest, KeysTypedDuringASlowSearchShowAtOnceAndOnlyTheLastSearchLists)
{
    MainWindow& window = startWithBooks();
    ASSERT_TRUE(test::waitForList(window));
    window.list().backgroundSearch()->setCheckDelayForTests(5ms);
    QSignalSpy loads(&window.list().model(), &QAbstractItemModel::modelReset);

    // "ab%" keeps every search a scan: a text with three letters in a row would be answered
    // from the search index before the test could look.
    QString typed;
    for (char key : {'a', 'b', '%'}) {
        window.searchText()->setFocus();
        QTest::keyClick(window.searchText(), key);
        typed += QLatin1Char(key);
        EXPECT_EQ(window.searchText()->text(), typed);
        // The window goes on handling events while the search runs, the old rows shown.
        QTest::qWait(30);
        EXPECT_TRUE(window.list().isSearching());
        EXPECT_EQ(window.list().model().rowCount(), BookCount);
    }
    EXPECT_EQ(loads.count(), 0);
    ASSERT_TRUE(test::waitForList(window));
    EXPECT_EQ(loads.count(), 1); // the searches for "a" and "ab" were dropped
    ASSERT_EQ(window.list().model().rowCount(), BookCount / 10);
    for (int row = 0; row < window.list().model().rowCount(); ++row)
        ASSERT_EQ(window.list().model().cellText(row, 1), "Abcott") << row;
    EXPECT_EQ(window.status().fieldText(2), "100 Items");
    EXPECT_EQ(m_context.prefs.lastSearchFor(TableId::Books), "ab%");
}

TEST_F(BackgroundSearchWindowTest, AStaleResultNeverReachesTheList)
{
    seedDatabase(&fillBooks);
    const AppPaths p = paths();
    const TableInfo& books = tableInfo(TableId::Books);
    std::vector<ListRecords> results;
    BackgroundSearch search(
        [&](const TableInfo&, ListRecords found) { results.push_back(std::move(found)); });
    search.setCheckDelayForTests(5ms);
    const auto all = [&](const Database&) { return listRecordsQuery(books, 0, "Equal to", "Zed"); };
    const auto few
        = [&](const Database&) { return listRecordsQuery(books, 2, "Equal to", "Abcott"); };

    // A newer search replaces the running one.
    search.start(p.databaseFile, books, all, {}, {});
    QTest::qWait(20);
    search.start(p.databaseFile, books, few, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search.isRunning(); }, 10000));
    QTest::qWait(50);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].records.size(), std::size_t(BookCount / 10));
    EXPECT_TRUE(results[0].error.isEmpty());

    // A cancelled search hands back nothing.
    search.start(p.databaseFile, books, all, {}, {});
    search.cancel();
    EXPECT_FALSE(search.isRunning());
    QTest::qWait(200);
    EXPECT_EQ(results.size(), 1u);

    // A file that cannot be read is reported as the result's error.
    search.start(p.databaseFile + "-missing", books, few, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search.isRunning(); }, 10000));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].error.isEmpty());
}

TEST_F(BackgroundSearchWindowTest, ASaveDuringASlowSearchGoesThroughAndTheSearchStillLists)
{
    MainWindow& window = startWithBooks();
    ASSERT_TRUE(test::waitForList(window));
    // Slow enough that the search would hold the file for longer than a write waits.
    window.list().backgroundSearch()->setCheckDelayForTests(100ms);
    window.searchText()->setFocus();
    QTest::keyClick(window.searchText(), 'a');
    QTest::qWait(50);
    ASSERT_TRUE(window.list().isSearching());

    ASSERT_TRUE(m_context.db.beginTransaction());
    test::insertBook(
        m_context.db, QStringLiteral("Late"), QStringLiteral("Abcott"), QStringLiteral("Pub"));
    ASSERT_TRUE(m_context.db.commit()) << m_context.db.lastError().toStdString();

    window.list().backgroundSearch()->setCheckDelayForTests(0ms);
    ASSERT_TRUE(test::waitForList(window));
    // The search ran again after the save and lists its book as well.
    EXPECT_EQ(window.list().model().rowCount(), BookCount / 10 + 1);
}

TEST_F(BackgroundSearchWindowTest, ALongListShowsItsLastScreenFirstAndKeepsItsRecordsInPlace)
{
    MainWindow& window = startWithBooks(&fillManyBooks);
    ASSERT_TRUE(test::waitForList(window));
    ASSERT_EQ(window.list().model().rowCount(), ManyBooks);
    // The list's order is walked along its index beside the search index, once built.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.searchIndexBuilder()->isBuilding(); }, 60000));
    const int screen = LastScreenLimits{}.rows;
    const QString lastRecord = window.list().model().recordAt(ManyBooks - 1);
    window.list().backgroundSearch()->setCheckDelayForTests(5ms);
    QSignalSpy loads(&window.list().model(), &QAbstractItemModel::modelReset);
    window.searchText()->setFocus();

    // Every book holds an "o": the end of the list shows while the rest is still read.
    QTest::keyClick(window.searchText(), 'o');
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.count() == 1; }, 10000));
    EXPECT_TRUE(window.list().isSearching());
    ASSERT_EQ(window.list().model().rowCount(), screen);
    EXPECT_EQ(window.list().highlightedRow(), screen - 1);
    EXPECT_EQ(window.list().model().recordAt(screen - 1), lastRecord);
    EXPECT_EQ(window.list().model().cellText(screen - 1, 0), "Book 6000"); // numbers by value
    ASSERT_TRUE(test::waitForList(window));
    EXPECT_EQ(loads.count(), 2);
    ASSERT_EQ(window.list().model().rowCount(), ManyBooks);
    EXPECT_EQ(window.list().highlightedRow(), ManyBooks - 1);
    EXPECT_EQ(window.list().model().recordAt(ManyBooks - 1), lastRecord);
    EXPECT_EQ(window.status().fieldText(2), "6000 Items");

    // A row chosen in the last screen, and the row of a form opened there, name the same
    // records once the whole list is in.
    QTest::keyClick(window.searchText(), Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.count() == 3; }, 10000));
    ASSERT_TRUE(window.list().isSearching());
    ASSERT_EQ(window.list().model().rowCount(), screen);
    window.list().highlightRow(screen - 5);
    const QString chosen = window.list().model().recordAt(screen - 5);
    m_context.form.formOpen = true;
    m_context.form.editRow = screen - 3;
    m_context.form.editRecord = window.list().model().recordAt(screen - 3);
    ASSERT_TRUE(test::waitForList(window));
    m_context.form.formOpen = false;
    ASSERT_EQ(window.list().model().rowCount(), ManyBooks);
    EXPECT_EQ(window.list().highlightedRow(), ManyBooks - 5);
    EXPECT_EQ(window.list().model().recordAt(window.list().highlightedRow()), chosen);
    EXPECT_EQ(m_context.form.editRow, ManyBooks - 3);
    EXPECT_EQ(window.list().model().recordAt(m_context.form.editRow), m_context.form.editRecord);
}

TEST_F(BackgroundSearchWindowTest, ANewerKeyDropsBothTheLastScreenAndTheWholeListOfTheOneBefore)
{
    MainWindow& window = startWithBooks(&fillManyBooks);
    ASSERT_TRUE(test::waitForList(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.searchIndexBuilder()->isBuilding(); }, 60000));
    window.list().backgroundSearch()->setCheckDelayForTests(5ms);
    std::vector<int> shownRows;
    bool onlyAbcott = true;
    QObject::connect(&window.list().model(), &QAbstractItemModel::modelReset, [&] {
        shownRows.push_back(window.list().model().rowCount());
        for (int row = 0; row < window.list().model().rowCount(); ++row)
            onlyAbcott = onlyAbcott && window.list().model().cellText(row, 1) == "Abcott";
    });
    window.searchText()->setFocus();
    // "b" lists every book; "bc" only Abcott's.
    QTest::keyClick(window.searchText(), 'b');
    QTest::keyClick(window.searchText(), 'c');
    ASSERT_TRUE(test::waitForList(window));
    EXPECT_EQ(shownRows, (std::vector<int>{LastScreenLimits{}.rows, ManyBooks / 10}));
    EXPECT_TRUE(onlyAbcott);
}

TEST_F(BackgroundSearchWindowTest, AColumnTitleClickShowsTheSortedListsLastScreenFirstOnceIndexed)
{
    MainWindow& window = startWithBooks(&fillManyBooks);
    ASSERT_TRUE(test::waitForList(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.searchIndexBuilder()->isBuilding(); }, 60000));
    const int screen = LastScreenLimits{}.rows;
    window.list().backgroundSearch()->setCheckDelayForTests(5ms);
    QSignalSpy loads(&window.list().model(), &QAbstractItemModel::modelReset);
    QHeaderView* header = window.masterList()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));

    // By author: Abcott's books, then Zed's, each in the order they were saved in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads.count() == 1; }, 10000));
    EXPECT_TRUE(window.list().isSearching());
    ASSERT_EQ(window.list().model().rowCount(), screen);
    EXPECT_EQ(window.list().highlightedRow(), screen - 1);
    EXPECT_EQ(window.list().model().cellText(screen - 1, 0), "Book 5999");
    EXPECT_EQ(
        window.list().model().cellText(0, 0), "Book 5929"); // 64 of Zed's, every tenth book skipped
    ASSERT_TRUE(test::waitForList(window));
    ASSERT_EQ(window.list().model().rowCount(), ManyBooks);
    EXPECT_EQ(window.list().model().cellText(0, 0), "Book 10");
    EXPECT_EQ(window.list().model().cellText(ManyBooks / 10, 0), "Book 1");
    EXPECT_EQ(window.list().model().cellText(ManyBooks - 1, 0), "Book 5999");
    EXPECT_EQ(window.list().highlightedRow(), ManyBooks - 1);
}
