// Runs the built program as scripts and cron do: the dump, backup, vacuum and vCard
// commands, and the fault handler of a deliberately crashing process.
#include "TestSupport.h"
#include "app/AppPaths.h"
#include "db/Database.h"
#include "db/Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

struct ProgramRun
{
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

ProgramRun runProgram(const QString& dir, const QStringList& arguments,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUORVEX_APP_BINARY), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const AppPaths paths = AppPaths::forProgramDir(m_dir.path());
        ASSERT_TRUE(QDir().mkpath(paths.databaseDir));
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, paths.databaseFile).ok);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES(?, ?)"),
            {"Dune", "Frank | Herbert"}));
    }
    AppPaths paths() const { return AppPaths::forProgramDir(m_dir.path()); }

    test::TempFolder m_dir;
};

} // namespace

TEST_F(CommandLineTest, DumpWritesTheFilesOfTheDumpWindow)
{
    const ProgramRun text
        = runProgram(m_dir.path(), {"dump", "--format", "text", "books", "emails"});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Currently processing books\n")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("addresses not selected\n")));
    EXPECT_TRUE(text.out.endsWith(QStringLiteral("Finished dumping seelcted tables\n")));
    QFile books(paths().tempDir + QLatin1String("books_Export.Csv"));
    ASSERT_TRUE(books.open(QIODevice::ReadOnly));
    EXPECT_TRUE(books.readAll().contains("\r\nDune|Frank | Herbert|"));
    EXPECT_TRUE(QFile::exists(paths().tempDir + QLatin1String("emails_Export.Csv")));
    EXPECT_FALSE(QFile::exists(paths().tempDir + QLatin1String("addresses_Export.Csv")));

    const ProgramRun xml = runProgram(m_dir.path(), {"dump", "--format=xml"});
    EXPECT_EQ(xml.exitCode, 0) << xml.err.toStdString();
    EXPECT_TRUE(xml.out.endsWith(QStringLiteral("Finished dumping selected tables\n")));
    EXPECT_TRUE(QFile::exists(paths().tempDir + QLatin1String("books_Export.XML")));
    EXPECT_FALSE(QFile::exists(paths().tempDir + QLatin1String("emails_Export.XML"))); // no rows
}

TEST_F(CommandLineTest, DumpFailuresGiveANonZeroStatusAndAMessage)
{
    const ProgramRun noFormat = runProgram(m_dir.path(), {"dump"});
    EXPECT_EQ(noFormat.exitCode, 2);
    EXPECT_FALSE(noFormat.err.isEmpty());

    const ProgramRun unknown
        = runProgram(m_dir.path(), {"dump", "--format", "text", "nosuchtable"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("nosuchtable")));

    // The Temporary folder is a plain file: the walk reports every table and goes on.
    QDir(paths().tempDir).removeRecursively();
    {
        QFile blocker(paths().tempDir.chopped(1));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const ProgramRun blocked = runProgram(m_dir.path(), {"dump", "--format", "text"});
    EXPECT_NE(blocked.exitCode, 0);

    test::TempFolder empty;
    const ProgramRun noDatabase = runProgram(empty.path(), {"dump", "--format", "text"});
    EXPECT_EQ(noDatabase.exitCode, 1);
    EXPECT_TRUE(noDatabase.err.contains(QStringLiteral("There is no database")));
    EXPECT_FALSE(QDir(empty.file(QStringLiteral("Database"))).exists()); // nothing was created
}

TEST_F(CommandLineTest, BackupAndVacuum)
{
    const ProgramRun backup = runProgram(m_dir.path(), {"backup"});
    EXPECT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    EXPECT_FALSE(backup.out.isEmpty());
    QDir databaseDir(paths().databaseDir);
    EXPECT_EQ(databaseDir.entryList(QDir::Files).size(), 2)
        << databaseDir.entryList().join(',').toStdString();

    const ProgramRun vacuum = runProgram(m_dir.path(), {"vacuum"});
    EXPECT_EQ(vacuum.exitCode, 0) << vacuum.err.toStdString();

    test::TempFolder empty;
    EXPECT_EQ(runProgram(empty.path(), {"backup"}).exitCode, 1);
    EXPECT_EQ(runProgram(empty.path(), {"vacuum"}).exitCode, 1);
    EXPECT_EQ(runProgram(m_dir.path(), {"vacuum", "extra"}).exitCode, 2);
}

TEST_F(CommandLineTest, AFaultShowsTheReportThroughAFreshProcessAndEndsWithAFailure)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEX_FAULT_REPORT_TO_STDOUT"), QStringLiteral("1"));
    const QFileInfo before(paths().databaseFile);
    const QDateTime modified = before.lastModified();

    const ProgramRun segv = runProgram(m_dir.path(), {"--crash-for-test", "segv"}, env);
    EXPECT_FALSE(segv.crashed);
    EXPECT_EQ(segv.exitCode, 128 + SIGSEGV);
    EXPECT_TRUE(
        segv.out.startsWith(QStringLiteral("A program error has been detected:\r\rError Message: \t"
                                           "Invalid memory access (segmentation fault)")))
        << segv.out.toStdString();
    EXPECT_TRUE(segv.out.contains(QStringLiteral("\rError Code: \t11\rCode Address:\t")));
    EXPECT_TRUE(segv.out.contains(QStringLiteral("\rTarget Address:  \t16\r")));
    EXPECT_TRUE(
        segv.out.contains(QStringLiteral("\rSourcecode line: Enable OnError lines support to get "
                                         "code line information.\r\rRegister content:\r")));
#if defined(__x86_64__)
    for (const char* reg : {"RAX", "RBX", "RCX", "RDX", "RBP", "RSI", "RDI", "RSP"})
        EXPECT_TRUE(segv.out.contains(QStringLiteral("\r%1 = \t").arg(QLatin1String(reg)))) << reg;
#endif
    EXPECT_TRUE(segv.err.isEmpty()) << segv.err.toStdString(); // shown by the viewer only

    const ProgramRun fpe = runProgram(m_dir.path(), {"--crash-for-test", "fpe"}, env);
    EXPECT_EQ(fpe.exitCode, 128 + SIGFPE);
    EXPECT_TRUE(fpe.out.contains(QStringLiteral("Arithmetic error: integer divide by zero\r")));
    EXPECT_FALSE(fpe.out.contains(QStringLiteral("Target Address")));

    // Nothing was written: no preferences file, the database untouched.
    EXPECT_FALSE(QFile::exists(paths().preferencesFile));
    EXPECT_EQ(QFileInfo(paths().databaseFile).lastModified(), modified);
}

TEST_F(CommandLineTest, WithoutAViewerTheReportGoesToStandardError)
{
    // A viewer that cannot show anything (no display) fails; the report still reaches the user.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUORVEX_FAULT_REPORT_TO_STDOUT"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    const ProgramRun run = runProgram(m_dir.path(), {"--crash-for-test", "abort"}, env);
    EXPECT_EQ(run.exitCode, 128 + SIGABRT);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("A program error has been detected:\n\nError Message: \t"
                                        "The program aborted itself\n")))
        << run.err.toStdString();
}

TEST_F(CommandLineTest, VCardsGoOutAndComeBackIn)
{
    Database db;
    ASSERT_TRUE(db.open(paths().databaseFile, Database::OpenMode::ExistingOnly));
    for (const char* category : {"Work", "Friends"})
        ASSERT_TRUE(db.exec("INSERT INTO addresses(first, last, category, custom, deleted) "
                            "VALUES('Ann', 'O''Brien', ?, '0', '0')",
            {category}));
    db.close();

    const ProgramRun exported = runProgram(
        m_dir.path(), {"export-vcard", "work.vcf", "--category", "Work", "--vcard-version", "3.0"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, "1 address(es) exported to work.vcf\n");
    const QByteArray card = test::readFile(m_dir.file("work.vcf"));
    EXPECT_TRUE(card.contains("VERSION:3.0\r\n"));
    EXPECT_TRUE(card.contains("N:O'Brien;Ann;;;\r\n"));

    const ProgramRun imported = runProgram(m_dir.path(), {"import-vcard", "work.vcf"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, "work.vcf: 1 address(es) imported.\n");
    ASSERT_TRUE(db.open(paths().databaseFile, Database::OpenMode::ExistingOnly));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM addresses WHERE category='Work'"), "2");
    db.close();

    const ProgramRun missing = runProgram(m_dir.path(), {"import-vcard", "nothing.vcf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith("Error: nothing.vcf: The file could not be read"))
        << missing.err.toStdString();
    EXPECT_EQ(runProgram(m_dir.path(), {"import-vcard"}).exitCode, 2);
    EXPECT_EQ(
        runProgram(m_dir.path(), {"export-vcard", "x.vcf", "--vcard-version", "2.1"}).exitCode, 2);
}
