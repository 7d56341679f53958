// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a damaged database and putting the newest good weekday backup in its place.
#include "TestSupport.h"
#include "core/db/BackupRecovery.h"
#include "core/db/Database.h"
#include "core/db/QuickCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Makes small SQLite files, spoils or ages some of them, and checks what the quick check finds,
// which backup is chosen and what a replacement leaves in the folder. Databases that could be
// mixed up get different numbers of rows, so a count afterwards tells which of them now lies under
// a name.
void makeDatabase(const QString& file, int rows)
{
    Database db;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE items(name TEXT)")));
    Transaction transaction(db);
    // 2000 rows hold about 138 000 characters, as row 1999 alone is 4 digits repeated to 80, so
    // the table fills many pages and has a middle one to spoil.
    for (int i = 0; i < rows; ++i)
        ASSERT_TRUE(db.exec(
            QStringLiteral("INSERT INTO items VALUES(?)"), {QString::number(i).repeated(20)}));
    ASSERT_TRUE(transaction.commit());
}

// A failed open gives a text instead of a number, so a comparison with "7" fails and prints the
// reason.
QString rows(const QString& file)
{
    Database db;
    if (!db.open(file, Database::OpenMode::ExistingOnly))
        return QStringLiteral("unopenable: ") + db.lastError();
    return db.scalar(QStringLiteral("SELECT count(*) FROM items"));
}

// ReadWrite opens the file without truncating it; Qt can set the time only on an open file.
void setAge(const QString& file, int daysAgo)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(
        QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime));
}

} // namespace

TEST(QuickCheck, NamesWhatIsWrong)
{
    test::TempFolder dir;
    const QString good = dir.file("good.yvn");
    makeDatabase(good, 2000);
    EXPECT_EQ(quickCheckFinding(good), "");

    const QString damaged = dir.file("damaged.yvn");
    ASSERT_TRUE(QFile::copy(good, damaged));
    test::spoilMiddlePage(damaged, 8);
    EXPECT_FALSE(quickCheckFinding(damaged).isEmpty());
    // SQLite may head its findings with a line of asterisks naming the database; the finding has
    // to start with the problem itself.
    EXPECT_FALSE(quickCheckFinding(damaged).startsWith("***"));

    const QString text = dir.file("notes.txt");
    ASSERT_TRUE(test::writeFile(text, QByteArray(8192, 'x')));
    EXPECT_EQ(quickCheckFinding(text), "file is not a database");
}

TEST(BackupRecovery, TheNewestBackupThatPassesItsCheckIsChosen)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    EXPECT_EQ(newestGoodBackup(file), ""); // none at all
    makeDatabase(file + ".Mon", 2000);
    makeDatabase(file + ".Tue", 2001);
    makeDatabase(file + ".Wed", 2002);
    // Spoilt before the ages are set, because writing to the file would renew its modification
    // time.
    test::spoilMiddlePage(file + ".Wed", 8);
    setAge(file + ".Mon", 3);
    setAge(file + ".Tue", 2);
    setAge(file + ".Wed", 1);
    EXPECT_EQ(newestGoodBackup(file), file + ".Tue");
    // Mon turns from the oldest into the newest, so the choice must follow the file time and not
    // the weekday or the row count.
    setAge(file + ".Mon", 0);
    EXPECT_EQ(newestGoodBackup(file), file + ".Mon");
    test::spoilMiddlePage(file + ".Mon", 8);
    test::spoilMiddlePage(file + ".Tue", 8);
    EXPECT_EQ(newestGoodBackup(file), "");
}

TEST(BackupRecovery, ACopyOfTheBackupReplacesTheDamagedFileWhichIsKeptWithItsJournal)
{
    test::TempFolder dir;
    const QString file = dir.file("db.yvn");
    makeDatabase(file, 2000);
    test::spoilMiddlePage(file, 8);
    ASSERT_TRUE(test::writeFile(file + "-journal", "a journal of the damaged file"));
    makeDatabase(file + ".Tue", 7);

    const StatusMessage message = replaceWithBackup(file, file + ".Tue");
    EXPECT_FALSE(message.isError()) << message.text.toStdString();
    EXPECT_EQ(rows(file), "7");
    EXPECT_EQ(rows(file + ".Tue"), "7"); // copied, not moved
    EXPECT_FALSE(quickCheckFinding(file + ".damaged").isEmpty());
    EXPECT_EQ(test::readFile(file + ".damaged-journal"), "a journal of the damaged file");
    // A real journal left under this name would be taken for the new file's own and could be
    // rolled back into it.
    EXPECT_FALSE(QFile::exists(file + "-journal"));

    // A second recovery keeps the first damaged file too.
    makeDatabase(file + ".Wed", 9);
    EXPECT_FALSE(replaceWithBackup(file, file + ".Wed").isError());
    EXPECT_EQ(rows(file), "9");
    EXPECT_TRUE(QFile::exists(file + ".damaged"));
    EXPECT_TRUE(QFile::exists(file + ".damaged-2"));

    // A backup that fails its check leaves the database where it was.
    ASSERT_TRUE(test::writeFile(file + ".Fri", QByteArray(8192, 'x')));
    const StatusMessage refused = replaceWithBackup(file, file + ".Fri");
    EXPECT_TRUE(refused.isError());
    EXPECT_EQ(rows(file), "9");
    EXPECT_FALSE(QFile::exists(file + ".damaged-3"));
}
