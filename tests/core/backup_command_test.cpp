// SPDX-License-Identifier: GPL-3.0-or-later
// The backup round trip from the command line: backup --with-pictures, verify-backup and
// restore-backup, with a picture taken out of the archive after the backup.
#include "ProgramProcess.h"
#include "TestSupport.h"
#include "core/app/AppPaths.h"
#include "core/backup/PicturesBackup.h"
#include "core/db/Backup.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Runs the built program as a separate process and judges it by its exit code, its two output
// streams and the files it leaves. The round trip is one chain in which each step uses what the
// step before left on disk, so the steps cannot be reordered: the check that must pass comes
// before the archive is damaged, and the restore works from the damaged archive. Exit code 1
// stands for a fault found or a refusal, and 2 for wrong arguments.
const QString Program = QStringLiteral(QUORVEX_APP_BINARY);

// A relative path among the arguments, such as "copy" in the restore, counts from `folder`.
test::ProgramResult runQuorvex(const QString& folder, const QStringList& arguments)
{
    return test::runProgramIn(Program, folder, arguments);
}

} // namespace

TEST(BackupCommands, BackupVerifyAndRestoreRoundTrip)
{
    test::TempFolder data;
    const AppPaths paths = AppPaths::forProgramDir(data.path());
    paths.createDirectories();
    {
        // The inner scope ends this Database before the program opens the same file in its own
        // process.
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, paths.databaseFile).ok);
        // Chopping four characters drops ".jpg", so the titles are "dune" and "emma"; the picture
        // column keeps the full file name, which ties each record to its file.
        for (const char* cover : {"dune.jpg", "emma.jpg"})
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title, picture) VALUES(?, ?)"),
                {QString::fromLatin1(cover).chopped(4), QString::fromLatin1(cover)}));
    }
    ASSERT_TRUE(test::writeFile(paths.bookPictures + "dune.jpg", "dune cover"));
    ASSERT_TRUE(test::writeFile(paths.bookPictures + "emma.jpg", "emma cover"));

    // The backup names the day it runs on; a run just past midnight names the next.
    const test::ProgramResult backup = runQuorvex(data.path(), {"backup", "--with-pictures"});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    QString backupFile = backupFileName(paths.databaseFile, QDate::currentDate());
    if (!QFileInfo::exists(backupFile))
        backupFile = backupFileName(paths.databaseFile, QDate::currentDate().addDays(-1));
    // The archive's name is derived from the backup's, so the day has to be settled first.
    const QString archive = picturesArchiveFor(backupFile);
    ASSERT_TRUE(QFileInfo::exists(archive)) << backup.out.toStdString();
    EXPECT_TRUE(backup.out.contains("(2 pictures)")) << backup.out.toStdString();

    const test::ProgramResult good = runQuorvex(data.path(), {"verify-backup", backupFile});
    EXPECT_EQ(good.exitCode, 0) << good.out.toStdString() << good.err.toStdString();
    EXPECT_TRUE(good.out.contains("integrity check: ok\n"));
    EXPECT_TRUE(good.out.contains("books: 2 rows\n"));

    // A picture taken out of the archive after the backup: the check names it and fails.
    QProcess tar;
    // Deleting a member in place is a GNU tar feature that works only on an uncompressed archive,
    // and the path must match the stored member name exactly.
    tar.start("tar", {"--delete", "-f", archive, "Pictures/Book/emma.jpg"});
    ASSERT_TRUE(tar.waitForFinished());
    ASSERT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    const test::ProgramResult bad = runQuorvex(data.path(), {"verify-backup", backupFile});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.out.contains("missing picture: Pictures/Book/emma.jpg\n"))
        << bad.out.toStdString();
    // The records still name two pictures and the archive now holds one, which leaves one missing.
    // The database part of the backup is untouched.
    EXPECT_TRUE(bad.out.contains("pictures: 1 archived, 2 named by records, 1 missing\n"));
    EXPECT_EQ(bad.err, "Error: " + backupFile + " has faults\n");

    // Restored into a new folder named relative to the working folder; the data folder
    // itself is never a target.
    test::TempFolder work;
    const test::ProgramResult restore
        = runQuorvex(work.path(), {"restore-backup", backupFile, "copy"});
    // A picture missing from the archive does not fail the restore: the pictures that are there
    // are copied, and the exit code stays 0.
    EXPECT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    const AppPaths restored = AppPaths::forProgramDir(work.file("copy"));
    EXPECT_EQ(test::readFile(restored.bookPictures + "dune.jpg"), "dune cover");
    EXPECT_FALSE(QFileInfo::exists(restored.bookPictures + "emma.jpg"));
    const test::ProgramResult dump
        = runQuorvex(work.path(), {"--data", "copy", "dump", "--format", "text", "books"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    // The dump goes to a file in the restored temp folder, not to standard output. Finding "emma"
    // in it shows that the book's record came back although its picture did not.
    EXPECT_TRUE(test::readFile(restored.tempDir + "books_Export.Csv").contains("emma"));
    // The original data folder already holds a database and pictures, so the restore must refuse
    // it.
    const test::ProgramResult refused
        = runQuorvex(work.path(), {"restore-backup", backupFile, data.path()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.endsWith(" is not a new, empty folder\n")) << refused.err.toStdString();
}

TEST(BackupCommands, WrongArgumentsAreUsageErrors)
{
    test::TempFolder work;
    // "file" need not exist: the missing second argument is reported as a usage error.
    const std::pair<QStringList, const char*> cases[] = {
        {{"backup", "--pictures"}, "backup takes only --with-pictures"},
        {{"verify-backup"}, "verify-backup needs the backup FILE"},
        {{"restore-backup", "file"}, "restore-backup needs the backup FILE and a new data folder"},
    };
    for (const auto& [arguments, message] : cases) {
        const test::ProgramResult run = runQuorvex(work.path(), arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
    }
    // The cases share one folder, so this single check shows that none of the refused commands
    // left a file or a data folder behind.
    EXPECT_TRUE(QDir(work.path()).isEmpty());
}
