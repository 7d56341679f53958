// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built program with its data folder named by --data, QUORVEX_DATA and
// --user-data, found in the working folder or made in the per-user folder, and checks that
// the folder is the one used and no other.
#include "ProgramProcess.h"
#include "TestSupport.h"
#include "core/app/AppPaths.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// The tests start the real executable as a child process and judge it from outside, by its exit
// code, its output and the files it leaves behind. makeDataFolder prepares a folder the program
// can work on, and backupCount tells afterwards whether a backup landed there. Both helpers take
// their locations from AppPaths::forProgramDir, so expectations follow the layout rules in one
// place. The command tests use the backup command as a probe: its message names the database file
// it chose, on success and on failure alike. The last test starts the window instead and waits for
// its files to appear.
const QString Program = QStringLiteral(QUORVEX_APP_BINARY);

// A data folder holding a database with one book.
void makeDataFolder(const QString& folder)
{
    const AppPaths paths = AppPaths::forProgramDir(folder);
    // The database sits in a subfolder, and opening a database does not create missing folders, so
    // the path has to exist first. A failing ASSERT leaves this helper but not the calling test,
    // which goes on with a failure recorded.
    ASSERT_TRUE(QDir().mkpath(paths.databaseDir));
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, paths.databaseFile).ok);
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title) VALUES(?)"), {"Dune"}));
}

// Backups are recognised by their extension, a short English weekday name: a file ending in ".Thu"
// counts, the database itself does not. A missing database folder lists no entries and so gives 0.
int backupCount(const QString& folder)
{
    QStringList weekdays;
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        weekdays << QStringLiteral("*.") + QLatin1String(day);
    return int(
        QDir(AppPaths::forProgramDir(folder).databaseDir).entryList(weekdays, QDir::Files).size());
}

} // namespace

TEST(DataFolder, CommandsWorkOnTheNamedFolderNotTheWorkingOne)
{
    enum class Naming
    {
        Option,
        OptionWithEquals,
        Variable,
        RelativeOptionOverVariable
    };
    for (const Naming naming : {Naming::Option, Naming::OptionWithEquals, Naming::Variable,
             Naming::RelativeOptionOverVariable}) {
        test::TempFolder work;
        test::TempFolder other; // named by QUORVEX_DATA where the option must win
        makeDataFolder(other.path());
        const QString data = work.file(QStringLiteral("records"));
        makeDataFolder(data);
        // The environment is built afresh in each pass, so a QUORVEX_DATA set for one way of
        // naming cannot carry over into the next.
        QProcessEnvironment env = test::programEnvironment();
        QStringList arguments;
        switch (naming) {
        case Naming::Option:
            arguments = {QStringLiteral("--data"), data};
            break;
        case Naming::OptionWithEquals:
            arguments = {QStringLiteral("--data=") + data};
            break;
        case Naming::Variable:
            env.insert(QStringLiteral("QUORVEX_DATA"), data);
            break;
        // Both folders hold a working database here, so choosing the wrong one would still exit
        // with 0. The mistake would show in the printed path and in the backup counts.
        case Naming::RelativeOptionOverVariable: // taken from the working folder
            env.insert(QStringLiteral("QUORVEX_DATA"), other.path());
            arguments = {QStringLiteral("--data"), QStringLiteral("records")};
            break;
        }
        arguments << QStringLiteral("backup");
        const int name = int(naming);
        const test::ProgramResult run = test::runProgramIn(Program, work.path(), arguments, env);
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        // The expected path is the same for the four ways of naming, so the relative "records" has
        // to be printed as the full path below the working folder.
        EXPECT_EQ(run.out,
            AppPaths::forProgramDir(data).databaseFile
                + QStringLiteral(" was successfully backed up\n"))
            << name;
        EXPECT_EQ(backupCount(data), 1) << name;
        EXPECT_EQ(backupCount(other.path()), 0) << name;
        // The working folder holds only the data folder the test made in it.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("records")})
            << name;
    }
}

TEST(DataFolder, OptionsAreCheckedAndShownInTheHelp)
{
    test::TempFolder work;
    // The option is the last argument and has no value. That is a usage error with exit code 2,
    // unlike the 1 given below when a command cannot do its work.
    const test::ProgramResult missing = test::runProgramIn(Program, work.path(), {"--data"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "quorvex: --data needs a folder\n");

    // Options after the data folder still work; an empty folder has no database to back up.
    test::TempFolder data;
    const test::ProgramResult help
        = test::runProgramIn(Program, work.path(), {"--data", data.path(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--data DIR")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("QUORVEX_DATA")));
    const test::ProgramResult backup
        = test::runProgramIn(Program, work.path(), {"--data", data.path(), "backup"});
    EXPECT_EQ(backup.exitCode, 1);
    // The message has to name the database below the given folder, which proves that the option
    // was followed although nothing was there to back up.
    EXPECT_TRUE(backup.err.contains(AppPaths::forProgramDir(data.path()).databaseFile));
}

TEST(DataFolder, TheWorkingFolderIsUsedOnlyWhenItHoldsADataFolder)
{
    test::TempFolder xdgData;
    QProcessEnvironment env = test::programEnvironment();
    // XDG_DATA_HOME moves the per-user data location into a temporary folder, so the run neither
    // reads nor changes the real one of whoever runs the tests.
    env.insert(QStringLiteral("XDG_DATA_HOME"), xdgData.path());
    const QString perUser = xdgData.file(QStringLiteral("Quorvex"));

    test::TempFolder holding;
    makeDataFolder(holding.path());
    const test::ProgramResult kept = test::runProgramIn(Program, holding.path(), {"backup"}, env);
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_EQ(backupCount(holding.path()), 1);

    // Anything else, such as a home folder, is not a data folder: the per-user one is used.
    test::TempFolder home;
    const test::ProgramResult other = test::runProgramIn(Program, home.path(), {"backup"}, env);
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.err.contains(AppPaths::forProgramDir(perUser).databaseFile))
        << other.err.toStdString();
    // A backup that finds no database must leave no trace: neither the working folder nor the
    // per-user location may gain a file or an empty folder.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
    EXPECT_TRUE(QDir(xdgData.path()).isEmpty());
}

TEST(DataFolder, AWindowStartMakesItsDataFolder)
{
    // The menu entry's command, a bare start in a home folder, and "--data ." there.
    const QByteArray entry = test::readFile(QStringLiteral(
        QUORVEX_TEST_DATA_DIR "/../../resources/desktop/org.quorvex.Quorvex.desktop"));
    // The leading line break ties the match to the start of a line, so a key such as TryExec is
    // not taken for Exec.
    const qsizetype exec = entry.indexOf("\nExec=");
    ASSERT_GE(exec, 0);
    // The 6 skips the line break and "Exec=", leaving the rest of that line. A line "Exec=quorvex
    // --x" would give the two parts "quorvex" and "--x"; quoting is not interpreted.
    const QStringList menuEntry = QString::fromUtf8(entry.mid(exec + 6).split('\n').first())
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(menuEntry.value(0), QStringLiteral("quorvex"));
    // The first word is dropped because the test starts the built binary by its own path and needs
    // just the arguments.
    const QStringList starts[] = {menuEntry.mid(1), {}, {QStringLiteral("--data"), "."}};

    for (const QStringList& arguments : starts) {
        const std::string name = arguments.join(' ').toStdString();
        test::TempFolder work;
        test::TempFolder xdgData;
        QProcessEnvironment env = test::programEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), xdgData.path());
        // The offscreen platform lets Qt open its window on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const bool inWorkingFolder = arguments.contains(QStringLiteral("--data"));
        const QString expected
            = inWorkingFolder ? work.path() : xdgData.file(QStringLiteral("Quorvex"));

        // The window keeps running until it is told to stop, so the process is started here
        // without waiting for its end.
        QProcess window;
        window.setProcessEnvironment(env);
        window.setWorkingDirectory(work.path());
        window.start(Program, arguments);
        const AppPaths paths = AppPaths::forProgramDir(expected);
        QElapsedTimer timer;
        timer.start();
        // Both files are polled for every 20 ms, for at most 30 seconds. Running out of time is no
        // failure in itself; the two checks after the loop report which file is missing.
        while (
            !(QFileInfo(paths.preferencesFile).isFile() && QFileInfo(paths.databaseFile).isFile())
            && timer.elapsed() < 30000)
            QThread::msleep(20);
        EXPECT_TRUE(QFileInfo(paths.databaseFile).isFile()) << name;
        EXPECT_TRUE(QFileInfo(paths.preferencesFile).isFile()) << name;
        // On Unix this sends SIGTERM, and the exit code of 0 expected below means that the program
        // has to turn it into an orderly end.
        window.terminate();
        const test::ProgramResult run = test::finishProgramRun(window);
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        // Exactly one of the two places may have been written to: with "--data ." the working
        // folder is filled and the per-user location stays empty, otherwise the reverse.
        EXPECT_EQ(QDir(work.path()).isEmpty(), !inWorkingFolder) << name;
        EXPECT_EQ(QDir(xdgData.path()).isEmpty(), inWorkingFolder) << name;
    }
}
