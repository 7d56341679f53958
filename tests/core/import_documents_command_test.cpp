// SPDX-License-Identifier: GPL-3.0-or-later
// The batch import as scripts run it: `quorvex import-documents DIR`, and a kill -9 in the middle.
#include "TestSupport.h"
#include "core/app/AppPaths.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Starts the real program as a child process and judges it by its exit code, its output and the
// rows it leaves in the database. Each test begins with a new database under one temporary folder
// and puts the files to import in another. The child and the test share nothing but the disk, so
// the test opens the database itself between runs to change or count what is stored.
class ImportDocumentsCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const AppPaths paths = AppPaths::forProgramDir(data.path() + "/");
        ASSERT_TRUE(QDir().mkpath(paths.databaseDir));
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, paths.databaseFile).ok);
        databaseFile = paths.databaseFile;
    }

    void startImport(QProcess& process, const QString& dir)
    {
        // The command line names just the folder to import; the working directory is what leads
        // the child to the database made in SetUp.
        process.setWorkingDirectory(data.path());
        process.start(QStringLiteral(QUORVEX_APP_BINARY), {"import-documents", dir});
    }

    QString query(const QString& sql)
    {
        // A new connection for each query, so none made here stays around while a child process is
        // at work.
        Database db;
        EXPECT_TRUE(db.open(databaseFile, Database::OpenMode::ExistingOnly));
        return db.scalar(sql);
    }

    TempFolder data;
    TempFolder docs;
    QString databaseFile;
};

} // namespace

TEST_F(ImportDocumentsCommand, PrintsTheSummaryAndFailsWhenAFileCouldNotBeStored)
{
    ASSERT_TRUE(writeFile(docs.file("a.txt"), "a"));
    ASSERT_TRUE(writeFile(docs.file("b.txt"), "a")); // a copy
    QProcess process;
    startImport(process, docs.path());
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Batch import of 2 files: 1 new, 0 moved, 1 copies skipped"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("is a copy of [")) << out.toStdString();

    {
        // The inner block ends this connection before the next import starts.
        Database db;
        ASSERT_TRUE(db.open(databaseFile, Database::OpenMode::ExistingOnly));
        // The trigger is stored in the database, so it also holds for the child's connection. The
        // files a.txt and b.txt need no new row by now, which leaves c.txt as the one insert to be
        // refused: "1 errors".
        ASSERT_TRUE(db.exec("CREATE TRIGGER refuse BEFORE INSERT ON documents BEGIN "
                            "SELECT RAISE(ABORT, 'refused'); END"));
    }
    ASSERT_TRUE(writeFile(docs.file("c.txt"), "c"));
    startImport(process, docs.path());
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains("refused")) << err.toStdString();
    EXPECT_TRUE(err.contains("1 errors")) << err.toStdString();

    startImport(process, docs.file("nowhere"));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_NE(process.exitCode(), 0);
}

TEST_F(ImportDocumentsCommand, AKilledImportLeavesASoundDatabaseAndARerunCompletesIt)
{
    // Every file needs contents of its own, or it would be skipped as a copy and the final count
    // would fall short. File 5 in folder 2 repeats 200005 forty times, and no other file has that
    // number.
    const int files = 3000;
    for (int dir = 0; dir < 10; ++dir) {
        ASSERT_TRUE(QDir(docs.path()).mkpath(QString::number(dir)));
        for (int i = 0; i < files / 10; ++i)
            ASSERT_TRUE(writeFile(docs.file(QString("%1/f%2.txt").arg(dir).arg(i)),
                QByteArray::number(dir * 100000 + i).repeated(40)));
    }
    QProcess process;
    startImport(process, docs.path());
    ASSERT_TRUE(process.waitForStarted());
    // Kill it while it works: once its transaction has a journal beside the database.
    QElapsedTimer waited;
    waited.start();
    // SQLite names the file -journal or -wal depending on its journal mode, so either one counts.
    // The loop also ends after 20 seconds or when the import exits by itself.
    while (!QFileInfo::exists(databaseFile + "-journal")
        && !QFileInfo::exists(databaseFile + "-wal") && waited.elapsed() < 20000
        && process.state() == QProcess::Running)
        QThread::msleep(2);
    ASSERT_EQ(process.state(), QProcess::Running) << "the import ended before it could be killed";
    ::kill(pid_t(process.processId()), SIGKILL);
    // Waits until the process is really gone, so that its locks on the database are released
    // before the queries.
    process.waitForFinished();

    // Opening the database after the kill lets SQLite undo the unfinished transaction from its
    // journal.
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
    const int before = query("SELECT count(*) FROM documents").toInt();
    EXPECT_TRUE(before == 0 || before == files) << before; // all or nothing

    startImport(process, docs.path());
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
    // Holds from either starting point: after 0 rows the rerun stores all 3000, after 3000 it must
    // add none. The distinct checksums below show that no file was stored twice in place of
    // another.
    EXPECT_EQ(query("SELECT count(*) FROM documents"), QString::number(files));
    EXPECT_EQ(query("SELECT count(DISTINCT md5) FROM documents"), QString::number(files));
}
