// SPDX-License-Identifier: GPL-3.0-or-later
// Backups with pictures: the tar archive beside the weekday database copy, its check against
// the pictures the records name, and the restore into a new data folder.
#include "TestSupport.h"
#include "core/app/AppPaths.h"
#include "core/backup/BackupCheck.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/FolderBackup.h"
#include "core/backup/PicturesBackup.h"
#include "core/backup/TarArchive.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace quorvex;

namespace {

// Runs backup, check and restore on a real data folder in a temporary place. The fixture fills a
// database and three picture folders, and a backup then writes a database copy for the given
// weekday with a tar archive beside it. The check compares that archive with the pictures the
// records name, and the restore unpacks both into another folder. Both start from the path of the
// database copy and find the archive through it, so a test makes its backup first and damages or
// replaces the files afterwards.
const QDate Thursday(2009, 3, 5);
// Longer than the 100 bytes a plain tar header holds.
const QString LongName = QString(120, QLatin1Char('n')) + QStringLiteral(" é.png");

// Encodes a small one-colour picture in memory. The tests call it again with the same colour to
// get the expected bytes, so equal input has to give equal output.
QByteArray pngOf(Qt::GlobalColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A data folder whose records name three pictures, all present.
class PicturesBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folders have to exist before the database and the pictures can be written into them.
        m_paths.createDirectories();
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, m_paths.databaseFile).ok);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title, picture) VALUES(?, ?)"),
            {"Dune", "cover.png"}));
        // A book without a picture adds a row but no picture name: the check later expects two
        // books, yet three named pictures in all.
        ASSERT_TRUE(db.exec(
            QStringLiteral("INSERT INTO books(title, picture) VALUES(?, ?)"), {"No cover", ""}));
        ASSERT_TRUE(db.exec(
            QStringLiteral("INSERT INTO addresses(last, photo) VALUES(?, ?)"), {"Long", LongName}));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO recipes(title, photo) VALUES(?, ?)"),
            {"Soup", "soup.png"}));
        ASSERT_TRUE(test::writeFile(m_paths.bookPictures + "cover.png", pngOf(Qt::red)));
        ASSERT_TRUE(test::writeFile(m_paths.addressPictures + LongName, pngOf(Qt::green)));
        ASSERT_TRUE(test::writeFile(m_paths.recipePictures + "soup.png", pngOf(Qt::blue)));
    }

    QString backupFile() const { return backupFileName(m_paths.databaseFile, Thursday); }
    QString archive() const { return picturesArchiveFor(backupFile()); }

    test::TempFolder m_dir;
    // Built from m_dir, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    AppPaths m_paths = AppPaths::forProgramDir(m_dir.path());
};

} // namespace

TEST_F(PicturesBackupTest, TheArchiveHoldsThePicturesTreeAndTarReadsIt)
{
    const StatusMessage message
        = BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, true);
    ASSERT_FALSE(message.isError()) << message.text.toStdString();
    EXPECT_TRUE(message.text.startsWith(m_paths.databaseFile + " was successfully backed up; "));
    EXPECT_TRUE(message.text.endsWith("(3 pictures)"));
    EXPECT_EQ(QFileInfo(archive()).fileName(), "Yalvorn Quorvex v1.11.0.yvn.Thu.pictures.tar");

    // An independent reader lists the same names and gives back the same bytes.
    QProcess tar;
    // Needs a tar program on the search path of the machine that runs the tests.
    tar.start("tar", {"-tf", archive()});
    ASSERT_TRUE(tar.waitForFinished());
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    const QStringList names
        = QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The order counts too: the entries are compared as a list, folder by folder.
    EXPECT_EQ(names,
        QStringList({"Pictures/Address/" + LongName, "Pictures/Book/cover.png",
            "Pictures/Recipes/soup.png"}));
    // Writes the entry to standard output instead of a file, which shows that the name over 100
    // bytes can be looked up and its contents are whole.
    tar.start("tar", {"-xOf", archive(), "Pictures/Address/" + LongName});
    ASSERT_TRUE(tar.waitForFinished());
    EXPECT_EQ(tar.readAllStandardOutput(), pngOf(Qt::green));

    // Without the pictures switch only the database is copied.
    QFile::remove(archive());
    // The first archive was removed just before, so one found after this call could only come from
    // this call.
    EXPECT_FALSE(BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, false).isError());
    EXPECT_FALSE(QFileInfo::exists(archive()));
}

TEST_F(PicturesBackupTest, AnArchiveThatRunsOutOfSpaceKeepsTheEarlierOne)
{
    ASSERT_FALSE(BackupPictures(m_paths, Thursday).isError());
    const QByteArray earlier = test::readFile(archive());
    // At 256 KiB this file alone is larger than the 64 KiB limit set below, so the second archive
    // cannot be completed.
    ASSERT_TRUE(test::writeFile(m_paths.bookPictures + "large.png", QByteArray(256 * 1024, 'p')));

    // A file size limit stands in for a full disk: writes past it fail with EFBIG.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. While it is ignored, the write returns an error that
    // the backup can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays as it was, so the saved value can be put
    // back without special rights.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is judged after the limit and the handler are restored, because both apply to the
    // whole process and would disturb later writes.
    const StatusMessage message = BackupPictures(m_paths, Thursday);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(message.isError());
    EXPECT_TRUE(message.text.startsWith(m_paths.picturesDir + " could not be backed up: "))
        << message.text.toStdString();
    EXPECT_EQ(test::readFile(archive()), earlier);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_paths.databaseDir).entryList({"*.tar*"}, QDir::Files),
        QStringList{QFileInfo(archive()).fileName()});
}

TEST_F(PicturesBackupTest, TheCheckCountsRowsAndNamesMissingPictures)
{
    ASSERT_FALSE(BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, true).isError());
    BackupCheckReport report = CheckBackup(backupFile());
    EXPECT_TRUE(report.ok) << report.lines.join('\n').toStdString();
    EXPECT_TRUE(report.lines.contains("integrity check: ok"));
    EXPECT_TRUE(report.lines.contains("books: 2 rows"));
    EXPECT_TRUE(report.lines.contains("lending: 0 rows"));
    // Four records were stored, but the one with an empty picture names nothing, which leaves
    // three.
    EXPECT_EQ(report.lines.last(), "pictures: 3 archived, 3 named by records, 0 missing");

    // A picture lost before the next backup is named.
    ASSERT_TRUE(QFile::remove(m_paths.recipePictures + "soup.png"));
    // The same day gives the same file names, so this backup takes the place of the first one.
    ASSERT_FALSE(BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, true).isError());
    report = CheckBackup(backupFile());
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.lines.contains("missing picture: Pictures/Recipes/soup.png"));
    // The record still names soup.png, so three are named while two are archived, and the
    // difference is reported as missing.
    EXPECT_EQ(report.lines.last(), "pictures: 2 archived, 3 named by records, 1 missing");

    // A database-only backup is said to be one, not failed.
    QFile::remove(archive());
    report = CheckBackup(backupFile());
    EXPECT_TRUE(report.ok);
    EXPECT_TRUE(report.lines.last().startsWith("no pictures archive"));
}

TEST_F(PicturesBackupTest, TheCheckFailsOnADamagedBackupOrArchive)
{
    ASSERT_FALSE(BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, true).isError());
    const QByteArray database = test::readFile(backupFile());

    struct Case
    {
        const char* name;
        // Run after a fresh backup has been made, so it changes finished files and not the data
        // folder.
        std::function<void()> damage;
        const char* expected; // in the report
    };
    // Cutting 1500 bytes takes more than the two closing zero blocks of a tar, 1024 bytes
    // together, so the loss goes beyond the end mark.
    const Case cases[] = {
        {"missing file", [&] { QFile::remove(backupFile()); }, "there is no such file"},
        {"not a database", [&] { test::writeFile(backupFile(), QByteArray(4096, 'x')); },
            "not a database"},
        {"archive cut short", [&] { QFile(archive()).resize(QFileInfo(archive()).size() - 1500); },
            "cut short"},
    };
    for (const Case& c : cases) {
        // Each round makes a new backup, which replaces what the previous round removed or
        // damaged.
        ASSERT_FALSE(BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, true).isError());
        c.damage();
        const BackupCheckReport report = CheckBackup(backupFile());
        EXPECT_FALSE(report.ok) << c.name;
        EXPECT_TRUE(report.lines.join('\n').contains(c.expected, Qt::CaseInsensitive))
            << c.name << ": " << report.lines.join('\n').toStdString();
    }
    // The check opens read-only: a good backup is left byte for byte.
    ASSERT_FALSE(BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, true).isError());
    const QByteArray before = test::readFile(backupFile());
    CheckBackup(backupFile());
    EXPECT_EQ(test::readFile(backupFile()), before);
}

TEST_F(PicturesBackupTest, RestoreMakesANewDataFolderAndNeverOverwrites)
{
    ASSERT_FALSE(BackupDataFolder(m_paths, Thursday, DatabaseOrigin::Existing, true).isError());
    test::TempFolder elsewhere;
    // Just a path so far: the restore has to create this folder itself.
    const QString target = elsewhere.file("restored");

    const StatusMessage restored = RestoreBackup(backupFile(), target);
    ASSERT_FALSE(restored.isError()) << restored.text.toStdString();
    // A restored folder has the same layout as a working one, so the usual paths find everything
    // in it.
    const AppPaths paths = AppPaths::forProgramDir(target);
    Database db;
    ASSERT_TRUE(db.open(paths.databaseFile, Database::OpenMode::ExistingOnly));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM books"), "2");
    EXPECT_EQ(test::readFile(paths.addressPictures + LongName), pngOf(Qt::green));
    EXPECT_EQ(test::readFile(paths.bookPictures + "cover.png"), pngOf(Qt::red));
    // Every folder of the layout is expected, also those for which the archive held no picture.
    for (const QString& dir : paths.directories())
        EXPECT_TRUE(QDir(dir).exists()) << dir.toStdString();
    EXPECT_TRUE(CheckBackup(paths.databaseFile).lines.contains("books: 2 rows"));

    // Not over a folder that holds anything, the working one above all.
    for (const QString& used : {target, m_paths.programDir}) {
        const StatusMessage refused = RestoreBackup(backupFile(), used);
        EXPECT_TRUE(refused.isError());
        EXPECT_TRUE(refused.text.endsWith(" is not a new, empty folder"))
            << refused.text.toStdString();
    }
    // The refused restore must not have touched the working pictures.
    EXPECT_EQ(test::readFile(m_paths.bookPictures + "cover.png"), pngOf(Qt::red));
}

TEST_F(PicturesBackupTest, RestoreRefusesAnArchiveThatReachesOutsideAndLeavesNothing)
{
    // Copies the database alone, which leaves the archive's name free for the one written by hand
    // below.
    ASSERT_FALSE(BackupDatabase(m_paths.databaseFile, Thursday).isError());
    test::TempFolder elsewhere;
    {
        // The file lives in this inner block, so it is closed and fully written before the restore
        // reads it.
        QFile file(archive());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        TarWriter tar(file);
        // An empty text means success. This ordinary entry comes first, so the restore meets a
        // good picture before the one it must refuse.
        EXPECT_EQ(tar.addFile("Pictures/Book/fine.png", m_paths.bookPictures + "cover.png"), "");
        // The writer takes the name as given, so the refusal has to come from the restore. From
        // the folder restored, the two steps up would end at escaped.png beside it, the path
        // tested below.
        EXPECT_EQ(
            tar.addFile("Pictures/../../escaped.png", m_paths.bookPictures + "cover.png"), "");
        EXPECT_EQ(tar.finish(), "");
    }
    const QString target = elsewhere.file("restored");
    const StatusMessage refused = RestoreBackup(backupFile(), target);
    EXPECT_TRUE(refused.isError());
    EXPECT_TRUE(refused.text.contains("refusing the entry Pictures/../../escaped.png"));
    // The folder did not exist before the call, so after a refusal it must not exist either.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(elsewhere.file("escaped.png")));

    // An empty folder given for the restore stays, empty again.
    ASSERT_TRUE(QDir().mkpath(target));
    // The same archive is refused again, but this time the folder was there before, so only its
    // contents may be cleared away.
    EXPECT_TRUE(RestoreBackup(backupFile(), target).isError());
    EXPECT_TRUE(QDir(target).exists());
    EXPECT_TRUE(QDir(target).isEmpty());
}
