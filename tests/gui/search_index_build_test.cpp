// SPDX-License-Identifier: GPL-3.0-or-later
// A database without its search index opens at once: the index is built behind the window,
// which goes on saving and searching meanwhile.
#include "ShellFixture.h"
#include "core/search/SearchIndex.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/SearchIndexBuilder.h"
#include "gui/shell/SearchIndexIndicator.h"
#include "gui/shell/StatusBar.h"

#include <QFile>
#include <QLineEdit>
#include <sqlite3.h>

using namespace quorvex;

namespace {

const int BookCount = 3000;

void fillBooks(Database& db)
{
    ASSERT_TRUE(db.beginTransaction());
    for (int i = 0; i < BookCount; ++i)
        test::insertBook(db, QStringLiteral("Book %1 of the long shelf").arg(i),
            QStringLiteral("Author %1").arg(i % 37), QStringLiteral("Pub"));
    ASSERT_TRUE(db.commit());
}

// Counts the times the status bar's indicator appeared saying the index is built again.
struct TellsOfRebuild : QObject
{
    explicit TellsOfRebuild(QLabel& indicator)
        : label(indicator)
    {
        label.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && label.text().contains(QStringLiteral("built again")))
            ++saidAgain;
        return false;
    }
    QLabel& label;
    int saidAgain = 0;
};

class SearchIndexBuildWindowTest : public test::ShellFixture
{
protected:
    MainWindow& startWithBooks()
    {
        seedDatabase(&fillBooks);
        writePreferences([](Preferences& prefs) { prefs.lastTable = QStringLiteral("Books"); });
        return start(true);
    }

    static bool waitForIndex(const MainWindow& window)
    {
        return QTest::qWaitFor([&] { return !window.searchIndexBuilder()->isBuilding(); }, 60000);
    }

    void search(MainWindow& window, const QString& text)
    {
        window.searchText()->setText(text);
        ASSERT_TRUE(test::waitForList(window));
    }
};

} // namespace

TEST_F(SearchIndexBuildWindowTest, TheIndexIsBuiltBehindAWorkingWindow)
{
    MainWindow& window = startWithBooks();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.searchIndexBuilder()->isBuilding());
    EXPECT_TRUE(QFile::exists(SearchIndex::fileFor(paths().databaseFile)));

    // The window's own saves go through while the build reads the same file.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(m_context.db.exec(
            QStringLiteral("INSERT INTO books(title, author) VALUES(?, 'Quentin Narwhal')"),
            {QStringLiteral("Tusk %1").arg(i)}))
            << m_context.db.lastError().toStdString();
    ASSERT_TRUE(m_context.db.exec(
        QStringLiteral("UPDATE books SET author = 'Okapi Writer' WHERE record IN (2, 2999)")));
    search(window, QStringLiteral("narwhal"));
    EXPECT_EQ(window.list().model().rowCount(), 5);

    ASSERT_TRUE(waitForIndex(window));
    EXPECT_FALSE(window.searchIndexIndicator()->isVisible());
    const TableInfo& books = tableInfo(TableId::Books);
    ASSERT_EQ(searchIndexUseFor(m_context.db, books), SearchIndexUse::Indexed);
    // Now answered through the index: the same rows as the scan.
    search(window, QStringLiteral("narwhal"));
    EXPECT_EQ(window.list().model().rowCount(), 5);
    search(window, QStringLiteral("okapi"));
    EXPECT_EQ(window.list().model().rowCount(), 2);
    search(window, QStringLiteral("long shelf"));
    EXPECT_EQ(window.list().model().rowCount(), BookCount);
}

TEST_F(SearchIndexBuildWindowTest, ClosingTheWindowStopsTheBuildAndTheNextStartGoesOn)
{
    startWithBooks();
    m_shell.window.reset(); // closes the window while the build runs
    {
        // Readable as it was left: the next start goes on with what was built.
        Database check;
        ASSERT_TRUE(check.open(paths().databaseFile, Database::OpenMode::ReadOnly));
        ASSERT_TRUE(attachSearchIndex(check));
    }

    MainWindow& again = start(true);
    ASSERT_TRUE(waitForIndex(again));
    EXPECT_EQ(searchIndexUseFor(m_context.db, tableInfo(TableId::Books)), SearchIndexUse::Indexed);
}

TEST_F(SearchIndexBuildWindowTest, ADamagedSideFileCostsTheWindowNoSaveAndIsBuiltAgain)
{
    MainWindow& window = startWithBooks();
    ASSERT_TRUE(waitForIndex(window));
    TellsOfRebuild told(*window.searchIndexIndicator());
    const QString side = SearchIndex::fileFor(paths().databaseFile);
    // Its pages overwritten behind the program's back, read again from the disk.
    sqlite3_wal_checkpoint_v2(
        m_context.db.handle(), "search", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    {
        QFile file(side);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(4096);
        file.write(QByteArray(int(file.size() - 4096), '\x5a'));
    }
    sqlite3_db_release_memory(m_context.db.handle());

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_context.db.exec(
            QStringLiteral("INSERT INTO books(title, author) VALUES(?, 'Quentin Narwhal')"),
            {QStringLiteral("Tusk %1").arg(i)}))
            << m_context.db.lastError().toStdString();
    // Said in the status bar while the new one is built (which may be over in a moment).
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.saidAgain > 0; }, 5000));
    EXPECT_EQ(told.saidAgain, 1);
    search(window, QStringLiteral("narwhal"));
    EXPECT_EQ(window.list().model().rowCount(), 3);

    ASSERT_TRUE(waitForIndex(window));
    ASSERT_EQ(searchIndexUseFor(m_context.db, tableInfo(TableId::Books)), SearchIndexUse::Indexed);
    search(window, QStringLiteral("narwhal"));
    EXPECT_EQ(window.list().model().rowCount(), 3);
    search(window, QStringLiteral("long shelf"));
    EXPECT_EQ(window.list().model().rowCount(), BookCount);
}
