// SPDX-License-Identifier: GPL-3.0-or-later
// The start's quick check of the database: a damaged file is named with what is wrong and the
// newest good weekday backup is offered in its place; a refused exit backup is shown in a box.
#include "ShellFixture.h"
#include "core/db/Backup.h"
#include "core/db/QuickCheck.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/StatusBar.h"

#include <QFile>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Damages the database file or its backup on disk, starts the main window and checks what is
// asked, what is reported and which file ends up open. SetUp stores 400 books, copies the file as
// the backup and then adds 100 more, so a row count tells the files apart: 500 is the original,
// 400 the backup. To start again within a test, the window goes first, then the database is closed
// and the recorded messages are reset.
void addBooks(Database& db, int count, const QString& prefix)
{
    Transaction transaction(db);
    for (int i = 0; i < count; ++i)
        insertBook(db, prefix + QString::number(i), QString(200, 'a'), "P");
    ASSERT_TRUE(transaction.commit());
}

void spoilHeader(const QString& file)
{
    // ReadWrite keeps the existing contents, so only the first 100 bytes change and the file keeps
    // its length.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(100, '\xff'));
}

class DamagedDatabaseTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        seedDatabase([](Database& db) { addBooks(db, 400, "Kept "); });
        writePreferences([](Preferences& p) { p.lastTable = "Books"; });
        database = paths().databaseFile;
        // Named for the day before Today, which gives the .Wed ending that the question has to
        // mention.
        backup = backupFileName(database, Today.addDays(-1));
        ASSERT_TRUE(QFile::copy(database, backup));
        seedDatabase([](Database& db) { addBooks(db, 100, "Since "); });
    }

    QString database, backup;
};

} // namespace

TEST_F(DamagedDatabaseTest, AGoodFileIsOpenedWithoutAWord)
{
    MainWindow& window = start();
    EXPECT_TRUE(m_messages.questions.isEmpty());
    EXPECT_TRUE(m_messages.errors.empty());
    EXPECT_EQ(window.list().model().rowCount(), 500);
}

TEST_F(DamagedDatabaseTest, ACopyOfTheNewestGoodBackupIsOfferedAndOpened)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, as the lambda below captures nothing and converts to
        // one.
        void (*spoil)(const QString&);
    };
    for (const Case& c :
        {Case{"a page overwritten", [](const QString& file) { spoilMiddlePage(file, 16); }},
            Case{"the header overwritten", spoilHeader}}) {
        SCOPED_TRACE(c.name);
        c.spoil(database);
        // Taken before the start, because accepting the offer puts a good copy in place of the
        // damaged file and the wording could no longer be read from it.
        const QString finding = quickCheckFinding(database);
        ASSERT_FALSE(finding.isEmpty());
        m_messages.confirmAnswer = true;
        MainWindow& window = start();
        ASSERT_EQ(m_messages.questions.size(), 1);
        const QString question = m_messages.questions.front();
        EXPECT_TRUE(question.startsWith(database + " is damaged: " + finding + "."))
            << question.toStdString();
        EXPECT_TRUE(question.contains("newest good backup, Yalvorn Quorvex v1.11.0.yvn.Wed of"))
            << question.toStdString();
        // The 100 books added after the backup are missing, which proves that the backup's
        // contents were opened.
        EXPECT_EQ(window.list().model().rowCount(), 400);
        EXPECT_EQ(quickCheckFinding(database), "");
        EXPECT_TRUE(QFile::exists(backup)); // copied, never moved
        // The damaged file is kept under a new name and not thrown away.
        EXPECT_FALSE(quickCheckFinding(database + ".damaged").isEmpty());
        // The copy is the working database: what is saved now stays.
        ASSERT_TRUE(m_context.db.exec("INSERT INTO books(title) VALUES('New')"));
        EXPECT_EQ(m_context.db.path(), database);

        // The next case starts from the same files.
        m_shell = {};
        m_context.db.close();
        m_messages = {};
        ASSERT_TRUE(QFile::remove(database + ".damaged"));
        // The working file is now the copy with 400 books, so the later 100 are added again before
        // the next case.
        seedDatabase([](Database& db) { addBooks(db, 100, "Since "); });
    }
}

TEST_F(DamagedDatabaseTest, NoMeansTheDamagedFileStaysOpenAndWithoutABackupItIsSaid)
{
    test::spoilMiddlePage(database, 16);
    m_messages.confirmAnswer = false;
    start();
    EXPECT_EQ(m_messages.questions.size(), 1);
    // Refusing the offer still leaves the program with an open database, the damaged one.
    EXPECT_TRUE(m_context.db.isOpen());
    EXPECT_FALSE(quickCheckFinding(database).isEmpty());
    EXPECT_FALSE(QFile::exists(database + ".damaged"));

    m_shell = {};
    m_context.db.close();
    m_messages = {};
    // A damaged backup is no way out either.
    test::spoilMiddlePage(backup, 16);
    start();
    // With both files damaged there is nothing to offer, so the question is replaced by a single
    // error.
    EXPECT_TRUE(m_messages.questions.isEmpty());
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.front().second.contains("No weekday backup passes its check"));
}
