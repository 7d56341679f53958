// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built program as scripts and cron do: the dump, backup, vacuum, reindex and vCard
// commands, and the fault handler of a deliberately crashing process.
#include "ProgramProcess.h"
#include "TestSupport.h"
#include "core/app/AppPaths.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/prefs/PreferencesFile.h"
#include "core/search/SearchIndex.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace quorvex;

namespace {

// Judges the built binary from outside, by its exit status, its two output streams and the files
// it leaves. A start function launches it in a given folder and finishProgram waits and fills a
// ProgramRun; runProgram joins both for commands that end by themselves. Tests of the window keep
// the QProcess instead, poll with waitUntil for a file that shows how far the start-up has come,
// and then terminate it. Test and program share state through the data folder, which the fixture
// makes afresh with one book in its database. The help text and the man page are parsed into the
// same structure so that they can be compared.
struct ProgramRun
{
    // Stays at -1 when the program had to be killed for not ending, so a test that expects 0, 1 or
    // 2 fails then.
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// Starts the program in a folder named by its bytes: QProcess takes a working folder as text,
// which cannot name a folder whose name is not UTF-8.
// `inChild` runs in the new process before the program starts.
void startProgram(QProcess& process, const QByteArray& folder, const QStringList& arguments,
    const QProcessEnvironment& env = test::programEnvironment(),
    const std::function<void()>& inChild = {})
{
    // Environment and modifier take effect at the start, so both must be set before it.
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([folder, inChild] {
        // This runs between fork and exec, so the folder changes for the child and not for the
        // tests. _exit leaves without running the exit handlers copied from the parent, and 127 is
        // the status shells give for a command that could not be started.
        if (::chdir(folder.constData()) != 0)
            ::_exit(127);
        // What the hook sets up, such as a resource limit or an ignored signal, survives the exec
        // and so holds for the program itself.
        if (inChild)
            inChild();
    });
    process.start(QStringLiteral(QUORVEX_APP_BINARY), arguments);
}

// Starts the program with arguments given as bytes: QProcess takes them as text, which cannot
// carry a name that is not UTF-8, so the child starts the program itself.
void startProgramWithBytes(
    QProcess& process, const QByteArray& folder, const QList<QByteArray>& arguments)
{
    // Being static, the bytes outlive this call, and the lambda below can use them without
    // capturing them.
    static const QByteArray program = QUORVEX_APP_BINARY;
    // Built here: the child only reads it.
    auto argv = std::make_shared<std::vector<char*>>();
    // execv takes pointers to non-const characters but does not change the strings, hence the
    // casts. The pointers borrow the bytes of `program` and `arguments`, so these must live until
    // the child has been started.
    argv->push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv->push_back(const_cast<char*>(argument.constData()));
    // execv reads the list up to a null pointer; without it, it would run past the end.
    argv->push_back(nullptr);
    process.setProcessEnvironment(test::programEnvironment());
    // A successful execv replaces the child inside the modifier, so the exec that QProcess would
    // do next is not reached. The shared pointer keeps the argument list alive for as long as the
    // modifier is stored.
    process.setChildProcessModifier([folder, argv] {
        if (::chdir(folder.constData()) != 0)
            ::_exit(127);
        ::execv(program.constData(), argv->data());
        ::_exit(127);
    });
    // The empty argument list has no effect, because the child has already become the program with
    // the byte arguments, or has ended with 127.
    process.start(QStringLiteral(QUORVEX_APP_BINARY), {});
}

// Waits up to a minute for the end and then reads both streams whole. A program that hangs is
// killed and gives the default ProgramRun: status -1, no crash and no output.
ProgramRun finishProgram(QProcess& process)
{
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone, so that the QProcess is not destroyed while its
        // program still runs.
        process.waitForFinished();
        return run;
    }
    // QProcess reports death by a signal here. The exit code has a meaning only when this is a
    // normal exit, so tests of crashes look at both.
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ProgramRun runProgramIn(const QByteArray& folder, const QStringList& arguments,
    const QProcessEnvironment& env = test::programEnvironment())
{
    QProcess process;
    startProgram(process, folder, arguments, env);
    return finishProgram(process);
}

ProgramRun runProgram(const QString& dir, const QStringList& arguments,
    const QProcessEnvironment& env = test::programEnvironment())
{
    // encodeName turns the text path into the bytes the file system uses, which is the form chdir
    // needs.
    return runProgramIn(QFile::encodeName(dir), arguments, env);
}

// Polls until `done` holds, for at most `ms`: a started program takes its own time.
bool waitUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tried before the clock, so one that already holds returns without a pause.
    // The limit is checked between tries, so a condition that itself waits can carry the total a
    // little beyond `ms`.
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The names in a folder, as bytes.
QList<QByteArray> folderEntries(const QByteArray& folder)
{
    // A folder that cannot be opened gives an empty list, the same as an empty folder; a
    // comparison with expected names fails in both cases.
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    // readdir promises no order, and the tests compare with fixed lists. Sorting by bytes also
    // puts a name before longer names that begin with it, so the database comes before its backup.
    std::sort(names.begin(), names.end());
    return names;
}

// A file size limit stands in for a full disk: writes beyond it fail with "File too large",
// unprivileged. The signal the kernel sends then is ignored, as on a full disk.
void fullDisk()
{
    // The limit holds for each file on its own, not for their sum: small files are still written
    // whole, while one that grows past 8192 bytes fails. Tests that use this must therefore
    // produce more than that in a single file.
    const rlimit limit{8192, 8192};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
}

class CommandLineTest : public ::testing::Test
{
protected:
    // An ASSERT that fails in here keeps the test body from running, so the tests can count on the
    // database and its one book.
    void SetUp() override
    {
        const AppPaths paths = AppPaths::forProgramDir(m_dir.path());
        ASSERT_TRUE(QDir().mkpath(paths.databaseDir));
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, paths.databaseFile).ok);
        // The author contains the character that the text dump puts between fields, which lets the
        // dump test pin down how such a value is written.
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES(?, ?)"),
            {"Dune", "Frank | Herbert"}));
    }
    AppPaths paths() const { return AppPaths::forProgramDir(m_dir.path()); }
    // The database and its backups, without the search index the window keeps beside them.
    QStringList databaseFiles() const
    {
        // With the index files left out, a count of 1 means the database alone and 2 means that
        // one backup has been made.
        QStringList files = QDir(paths().databaseDir).entryList(QDir::Files);
        // The side file, with its write-ahead log while a window works.
        files.removeIf([](const QString& file) { return file.contains(".search"); });
        return files;
    }

    // Preferences for a window started in a test: no fades, the backup on exit on.
    void writePreferences()
    {
        // The System folder may not exist yet in a fresh data folder, and the file is created
        // inside it.
        QDir().mkpath(paths().systemDir);
        ASSERT_TRUE(CreatePreferencesFile(paths().preferencesFile));
        // Read, changed and saved as a whole, so the settings not touched here keep the values the
        // new file was given.
        Preferences prefs = ReadPreferencesFile(paths().preferencesFile);
        prefs.fadingOn = 0;
        prefs.lastTable = QStringLiteral("Books");
        // The exit test counts on a backup being made, so a changed default should show up here
        // and not as a missing file there.
        ASSERT_EQ(prefs.backupOnExit, QStringLiteral("1"));
        ASSERT_TRUE(SavePreferencesFile(paths().preferencesFile, prefs));
    }

    // Serves both as the working folder of the program and as its data folder: without --data the
    // program uses the folder it is started in.
    test::TempFolder m_dir;
};

} // namespace

TEST_F(CommandLineTest, DumpWritesTheFilesOfTheDumpWindow)
{
    // Two tables are named, so the run has to write these and report the others as not selected.
    const ProgramRun text
        = runProgram(m_dir.path(), {"dump", "--format", "text", "books", "emails"});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Currently processing books\n")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("addresses not selected\n")));
    EXPECT_TRUE(text.out.endsWith(QStringLiteral("Finished dumping seelcted tables\n")));
    QFile books(paths().tempDir + QLatin1String("books_Export.Csv"));
    ASSERT_TRUE(books.open(QIODevice::ReadOnly));
    // The leading line break shows that the record starts a line of its own. The bar inside the
    // author is written as it is, neither quoted nor escaped.
    EXPECT_TRUE(books.readAll().contains("\r\nDune|Frank | Herbert|"));
    // In the text format a selected table gets its file even without rows; the XML run below makes
    // none for the same table.
    EXPECT_TRUE(QFile::exists(paths().tempDir + QLatin1String("emails_Export.Csv")));
    EXPECT_FALSE(QFile::exists(paths().tempDir + QLatin1String("addresses_Export.Csv")));

    // No table is named here and books is still written, so leaving the names out does not mean an
    // empty selection. The option is also given in its joined form, with an equals sign.
    const ProgramRun xml = runProgram(m_dir.path(), {"dump", "--format=xml"});
    EXPECT_EQ(xml.exitCode, 0) << xml.err.toStdString();
    EXPECT_TRUE(xml.out.endsWith(QStringLiteral("Finished dumping selected tables\n")));
    EXPECT_TRUE(QFile::exists(paths().tempDir + QLatin1String("books_Export.XML")));
    EXPECT_FALSE(QFile::exists(paths().tempDir + QLatin1String("emails_Export.XML"))); // no rows

    // For spreadsheets: a note in RTF comes out as its text.
    {
        // The block ends the test's own use of the database before the program reads it.
        Database db;
        ASSERT_TRUE(db.open(paths().databaseFile, Database::OpenMode::ExistingOnly));
        ASSERT_TRUE(db.exec("UPDATE books SET comment=?",
            {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Sand, \\b worms\\b0\\par}"}));
    }
    const ProgramRun csv = runProgram(m_dir.path(), {"dump", "--format", "csv", "books"});
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // The spreadsheet format names its file after the table alone, without the "_Export" of the
    // other two.
    const QByteArray sheet = test::readFile(paths().tempDir + QLatin1String("books.csv"));
    // These three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    EXPECT_TRUE(sheet.startsWith("\xEF\xBB\xBF")) << sheet.left(200).toStdString();
    // The author holds no comma and so stands without quotes, its bar having no special meaning in
    // this format.
    EXPECT_TRUE(sheet.contains("\r\nDune,Frank | Herbert,")) << sheet.toStdString();
    // The comma in the note makes quotes necessary. Of the RTF only the words remain: the font
    // table and the bold switches are gone, and the final paragraph mark leaves no line break
    // behind.
    EXPECT_TRUE(sheet.contains(",\"Sand, worms\",")) << sheet.toStdString();
}

TEST_F(CommandLineTest, DumpFailuresGiveANonZeroStatusAndAMessage)
{
    const ProgramRun noFormat = runProgram(m_dir.path(), {"dump"});
    // Status 2 stands for a mistake in how the command was called, and 1 for a command that was
    // understood but failed. A table name that does not exist counts as the second kind.
    EXPECT_EQ(noFormat.exitCode, 2);
    EXPECT_FALSE(noFormat.err.isEmpty());

    const ProgramRun unknown
        = runProgram(m_dir.path(), {"dump", "--format", "text", "nosuchtable"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("nosuchtable")));

    // The Temporary folder is a plain file: the walk reports every table and goes on.
    QDir(paths().tempDir).removeRecursively();
    {
        // The path of the folder ends with a slash; chopped(1) takes it off, so that a plain file
        // can be created under the folder's own name.
        QFile blocker(paths().tempDir.chopped(1));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const ProgramRun blocked = runProgram(m_dir.path(), {"dump", "--format", "text"});
    EXPECT_NE(blocked.exitCode, 0);

    // A folder with nothing in it: the command has to report the missing database and must not set
    // up a data folder, as an import would.
    test::TempFolder empty;
    const ProgramRun noDatabase = runProgram(empty.path(), {"dump", "--format", "text"});
    EXPECT_EQ(noDatabase.exitCode, 1);
    EXPECT_TRUE(noDatabase.err.contains(QStringLiteral("There is no database")));
    EXPECT_FALSE(QDir(empty.file(QStringLiteral("Database"))).exists()); // nothing was created
}

TEST_F(CommandLineTest, OptionsAndMistakesAnswerWithoutAWindow)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char* out; // expected in standard output
        const char* err; // expected in standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: quorvex [OPTION]", ""},
        {{"--version"}, 0, "Quorvex ", ""},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"--frobnicate"}, 2, "", "unrecognised option '--frobnicate'"},
    };
    for (const Case& c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        // A window would not close by itself here. The run would be killed after its minute, and
        // the resulting -1 matches none of the cases.
        const ProgramRun run = runProgram(m_dir.path(), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_TRUE(run.out.contains(QLatin1String(c.out))) << name;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.err))) << name;
        if (c.exitCode == 2) { // a mistake shows the usage, on standard error
            EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: quorvex [OPTION]"))) << name;
        }
    }
}

// The commands section of --help: each command's synopsis, and the closing sentence.
struct HelpCommands
{
    // In the order of the listing, which counts: the lists from the help and the man page are
    // compared as a whole.
    QStringList synopses;
    // Its lines are joined with single spaces, so the two texts may wrap at different places and
    // still be equal.
    QString closing;
};

// Finds the heading and reads on to the first empty line, telling the lines apart by their indent:
// two spaces begin a command, four continue its synopsis, and none belongs to the closing
// sentence. Lines with another indent are descriptions and are passed over.
HelpCommands helpCommands(const QString& help)
{
    HelpCommands result;
    const QStringList lines = help.split(QLatin1Char('\n'));
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].startsWith(QLatin1String("Commands for scripts")))
        ++i;
    // The first step moves past the heading. If no heading was found, `i` is already beyond the
    // last line, and the result stays empty.
    for (++i; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QString& line = lines[i];
        // The synopsis ends at the first double space, where the description begins: "  vacuum
        // Some words" gives "vacuum". A synopsis must therefore not contain two spaces in a row.
        if (line.startsWith(QLatin1String("  ")) && line[2] != QLatin1Char(' '))
            result.synopses << line.mid(2).split(QStringLiteral("  ")).first().trimmed();
        else if (line.startsWith(QLatin1String("    ")) && line[4] != QLatin1Char(' '))
            result.synopses.last() += QLatin1Char(' ') + line.trimmed(); // a long synopsis goes on
        else if (!line.startsWith(QLatin1Char(' ')))
            result.closing += (result.closing.isEmpty() ? "" : " ") + line;
    }
    return result;
}

// The text of a man page line without its font changes.
QString manText(QString line)
{
    // Matches the font switches \fB, \fI, \fR and \fP, and is compiled once because it is static.
    static const QRegularExpression fonts(QStringLiteral(R"(\\f[BIRP])"));
    // Man pages write a literal hyphen as \-, so "\fBdump\fR \-\-format" becomes "dump --format",
    // the way the help shows it.
    return line.remove(fonts).replace(QLatin1String("\\-"), QLatin1String("-")).simplified();
}

// The man page's COMMANDS section: the heading line of each entry, and the closing paragraph.
HelpCommands manCommands(const QString& page)
{
    HelpCommands result;
    const QStringList lines = page.split(QLatin1Char('\n'));
    // The heading has to be the whole line. Without it the result is empty and the comparison with
    // the help fails.
    qsizetype i = lines.indexOf(QStringLiteral(".SH COMMANDS"));
    if (i < 0)
        return result;
    for (++i; i < lines.size() && !lines[i].startsWith(QLatin1String(".SH")); ++i) {
        // In a man page the line after .TP is the heading of the entry. The description lines that
        // follow match neither branch and are skipped.
        if (lines[i] == QLatin1String(".TP") && i + 1 < lines.size()) {
            result.synopses << manText(lines[++i]);
        } else if (lines[i] == QLatin1String(".PP")) {
            // Collects the paragraph up to the next macro, which is a line that begins with a dot.
            for (++i; i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
                result.closing += (result.closing.isEmpty() ? "" : " ") + manText(lines[i]);
            // The inner loop stops on the macro line, and the outer loop is about to step forward.
            // Going back one lets it see that line: stopped at 43, `i` becomes 42 and then 43
            // again, so a .TP there is not lost.
            --i;
        }
    }
    return result;
}

TEST_F(CommandLineTest, EveryCommandIsListedInTheHelpTheManPageAndTheReadme)
{
    const ProgramRun help = runProgram(m_dir.path(), {"--help"});
    const HelpCommands listed = helpCommands(help.out);
    // Guards the checks below, which would pass without testing anything if the parser found no
    // commands.
    ASSERT_GE(listed.synopses.size(), 10) << help.out.toStdString();
    // The help has to fit a terminal of 80 columns without wrapping.
    for (const QString& line : help.out.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
    // Compares the whole first word, so a longer command that merely begins with one of these
    // names does not count.
    for (const char* verb : {"dump", "reindex", "export-ical", "import-documents"})
        EXPECT_TRUE(std::ranges::any_of(listed.synopses, [verb](const QString& synopsis) {
            return synopsis.split(' ').first() == verb;
        })) << verb;

    // The test data lies two levels below the top of the source tree, from where the man page and
    // the readme are read.
    const QString source = QStringLiteral(QUORVEX_TEST_DATA_DIR "/../../");
    const HelpCommands man = manCommands(
        QString::fromUtf8(test::readFile(source + QStringLiteral("resources/desktop/quorvex.1"))));
    // Equal lists mean the same commands, in the same order, with the same wording. A new command
    // has to be added to both texts at the same place.
    EXPECT_EQ(man.synopses, listed.synopses);
    EXPECT_EQ(man.closing, listed.closing);
    const QString readme = QString::fromUtf8(test::readFile(source + QStringLiteral("README.md")));

    for (const QString& synopsis : listed.synopses) {
        EXPECT_TRUE(readme.contains("`quorvex " + synopsis + "`")) << synopsis.toStdString();
        // Each listed command is accepted, and a mistake in its arguments shows its synopsis.
        const QString verb = synopsis.split(' ').first();
        // An unknown option together with two stray words is wrong for commands with and without
        // arguments, so one call serves for all of them.
        const ProgramRun wrong = runProgram(m_dir.path(), {verb, "--no-such-option", "x", "y"});
        EXPECT_EQ(wrong.exitCode, 2) << synopsis.toStdString();
        // The line breaks on both sides make this match a whole line, so a usage text that goes on
        // after the synopsis does not pass.
        EXPECT_TRUE(wrong.err.contains("\nUsage: quorvex " + synopsis + "\n"))
            << wrong.err.toStdString();
    }
}

TEST_F(CommandLineTest, WithoutADisplayTheWindowSaysSoInOneLine)
{
    QProcessEnvironment env = test::programEnvironment();
    // Takes away what could lead to a running X or Wayland session, since the tests may themselves
    // be started from a desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        env.remove(QLatin1String(name));
    // Replaces whatever platform the test environment names. xcb needs an X server, which cannot
    // be found now.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const ProgramRun run = runProgram(m_dir.path(), {}, env);
    // Qt aborts the process by itself when it cannot load its platform, which would show as a
    // crash; the program has to end in an orderly way before that.
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    // Compared as a whole, so a warning from Qt before or after the message would fail the test as
    // well.
    EXPECT_EQ(run.err,
        "quorvex: cannot open a display; set DISPLAY or use the command-line tools, see "
        "--help\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(CommandLineTest, BackupAndVacuum)
{
    const ProgramRun backup = runProgram(m_dir.path(), {"backup"});
    EXPECT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    EXPECT_FALSE(backup.out.isEmpty());
    QDir databaseDir(paths().databaseDir);
    // The database and the new backup. All files are counted here, the search index too if there
    // were one.
    EXPECT_EQ(databaseDir.entryList(QDir::Files).size(), 2)
        << databaseDir.entryList().join(',').toStdString();

    const ProgramRun vacuum = runProgram(m_dir.path(), {"vacuum"});
    EXPECT_EQ(vacuum.exitCode, 0) << vacuum.err.toStdString();

    test::TempFolder empty;
    EXPECT_EQ(runProgram(empty.path(), {"backup"}).exitCode, 1);
    EXPECT_EQ(runProgram(empty.path(), {"vacuum"}).exitCode, 1);
    // These commands take no arguments, so an extra word is a mistake in the call and not a failed
    // run.
    EXPECT_EQ(runProgram(m_dir.path(), {"vacuum", "extra"}).exitCode, 2);

    // An emptied database: the reason on standard error, and the good backup stays.
    const QString backupFile = databaseDir.filePath(databaseDir.entryList(QDir::Files).last());
    // QDir lists by name, so the last entry is the backup, whose name is that of the database with
    // more behind it. Its size is taken now and compared after the refused run.
    const qint64 backupSize = QFileInfo(backupFile).size();
    // Cuts the database to zero bytes. Copying it in this state would put an empty file in the
    // place of the last good backup.
    ASSERT_TRUE(QFile(paths().databaseFile).resize(0));
    const ProgramRun refused = runProgram(m_dir.path(), {"backup"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
        "Error: " + paths().databaseFile + " could not be backed up: the file is empty; "
            + QFileInfo(backupFile).fileName() + " is kept\n");
    EXPECT_EQ(QFileInfo(backupFile).size(), backupSize);
}

TEST_F(CommandLineTest, ReindexBuildsTheSearchIndexBesideTheDatabase)
{
    const ProgramRun run = runProgram(m_dir.path(), {"reindex"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    Database index;
    ASSERT_TRUE(index.open(SearchIndex::fileFor(paths().databaseFile)));
    // The terms are two overlapping three-letter pieces of "HERB", found inside the author of the
    // fixture's book, which is row 1. An index of whole words would not match them, so this also
    // shows that parts of words can be searched.
    EXPECT_EQ(index.scalar(QStringLiteral("SELECT rowid FROM books_index WHERE books_index "
                                          "MATCH '\"HER\" AND \"ERB\"'")),
        QStringLiteral("1"));

    EXPECT_EQ(runProgram(m_dir.path(), {"reindex", "extra"}).exitCode, 2);
    test::TempFolder empty;
    EXPECT_EQ(runProgram(empty.path(), {"reindex"}).exitCode, 1);
}

TEST_F(CommandLineTest, ADumpThatRunsOutOfDiskSpaceKeepsThePreviousFile)
{
    {
        Database db;
        ASSERT_TRUE(db.open(paths().databaseFile));
        // One transaction for all rows spares SQLite a separate commit, with its write to disk,
        // for each of the 500 inserts.
        Transaction transaction(db);
        // 500 titles of 100 characters make at least 50000 bytes of dump, far beyond the 8192 that
        // fullDisk allows.
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO books(title) VALUES(?)"),
                {QString(100, QLatin1Char('x'))}));
        ASSERT_TRUE(transaction.commit());
    }
    ASSERT_TRUE(QDir().mkpath(paths().tempDir));
    for (const char* format : {"text", "xml"}) {
        SCOPED_TRACE(format);
        const QString file = paths().tempDir
            + (QLatin1String(format) == QLatin1String("text") ? "books_Export.Csv"
                                                              : "books_Export.XML");
        {
            // Plants a file with known content under the name the dump uses. The block closes it,
            // and so writes it out, before the program starts.
            QFile earlier(file);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier dump\r\n");
        }
        QProcess process;
        startProgram(process, QFile::encodeName(m_dir.path()),
            {"dump", "--format", format, "books"}, test::programEnvironment(), fullDisk);
        const ProgramRun run = finishProgram(process);
        // Without the ignored SIGXFSZ the kernel would end the program here, and its handling of
        // the failed write would not be tested.
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        // The reason is asked of the system and not spelled out, so the check does not depend on
        // the wording of the C library.
        EXPECT_TRUE(run.err.contains("Error: Could not write the output disk file " + file + ": "
            + QString::fromLocal8Bit(std::strerror(EFBIG))))
            << run.err.toStdString();
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the earlier dump\r\n"));
        // The text run comes first and its kept file stays, so the XML run finds two files. One
        // more would be an unfinished dump left behind.
        EXPECT_EQ(QDir(paths().tempDir).entryList(QDir::Files).size(),
            QLatin1String(format) == QLatin1String("text") ? 1 : 2); // nothing left beside it
    }
}

TEST_F(CommandLineTest, TerminationRunsTheExitStepsOfTheWindow)
{
    // Preferences dated long ago: written again by the exit steps, they carry a new date.
    writePreferences();
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0));
    {
        QFile file(paths().preferencesFile);
        // Qt can set the time of a file only while it is open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    QProcess window;
    startProgram(window, QFile::encodeName(m_dir.path()), {});
    // The start-up creates the other folders once the signal is taken care of.
    ASSERT_TRUE(waitUntil([this] { return QDir(paths().tempDir).exists(); }));
    // Sends SIGTERM, which the window has to answer by closing as usual and not by dying: the
    // crash flag stays false and the status is 0.
    window.terminate();
    const ProgramRun run = finishProgram(window);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Only the exit steps can have given the file a new date, as the program was started after it
    // was set back to 2001.
    EXPECT_GT(QFileInfo(paths().preferencesFile).lastModified(), longAgo);
    // Saving at exit must keep the settings of the earlier session and not put defaults in their
    // place.
    EXPECT_EQ(ReadPreferencesFile(paths().preferencesFile).lastTable, QStringLiteral("Books"));
    EXPECT_EQ(databaseFiles().size(), 2); // and its backup
    EXPECT_TRUE(QFile::exists(SearchIndex::fileFor(paths().databaseFile)));
}

TEST_F(CommandLineTest, OneProgramPerDataFolder)
{
    writePreferences();
    const QByteArray folder = QFile::encodeName(m_dir.path());
    QProcess first;
    startProgram(first, folder, {});
    // The lock file shows that the first window holds the folder; a second one started earlier
    // might win the race for it.
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(paths().lockFile); }));

    // A second window says why on standard error and in a message box; once the box is
    // closed (here by SIGTERM: nobody clicks offscreen) it ends with a failure status.
    QProcess second;
    // waitForReadyRead watches the current read channel, which is standard output unless changed.
    // The message arrives on standard error.
    second.setReadChannel(QProcess::StandardError);
    startProgram(second, folder, {});
    QString said;
    EXPECT_TRUE(waitUntil([&] {
        second.waitForReadyRead(50);
        // Each read takes away what has arrived so far and the message may come in pieces, so the
        // pieces are collected before they are searched.
        said += QString::fromLocal8Bit(second.readAllStandardError());
        return said.contains(QStringLiteral("Quorvex is already running with this data folder"));
    })) << said.toStdString();
    second.terminate();
    // The message was already taken from the stream in the loop above, so only the way the program
    // ended is judged here.
    const ProgramRun refused = finishProgram(second);
    EXPECT_FALSE(refused.crashed);
    EXPECT_EQ(refused.exitCode, 1);

    // The commands that write refuse too; the dump only reads and runs beside the window.
    const QStringList writers[]
        = {{"backup"}, {"vacuum"}, {"reindex"}, {"import-vcard", "cards.vcf"}};
    // No cards.vcf exists in the folder. As the lock message is the one expected, the lock has to
    // be checked before the file is looked for.
    for (const QStringList& arguments : writers) {
        const QString command = arguments.first();
        const ProgramRun run = runProgram(m_dir.path(), arguments);
        EXPECT_EQ(run.exitCode, 1) << command.toStdString();
        EXPECT_EQ(
            run.err, QStringLiteral("Error: Quorvex is already running with this data folder\n"))
            << command.toStdString();
    }
    EXPECT_EQ(databaseFiles().size(), 1); // no backup made
    EXPECT_EQ(runProgram(m_dir.path(), {"dump", "--format", "text", "books"}).exitCode, 0);
    // The calendar export, like the dump, is allowed while a window has the folder: it writes its
    // own file and not the database.
    EXPECT_EQ(runProgram(m_dir.path(), {"export-ical", "loans.ics"}).exitCode, 0);

    first.terminate();
    EXPECT_EQ(finishProgram(first).exitCode, 0);
    // An orderly end removes the lock, which the vacuum on the next line needs in order to run.
    EXPECT_FALSE(QFile::exists(paths().lockFile));
    EXPECT_EQ(runProgram(m_dir.path(), {"vacuum"}).exitCode, 0);

    // A lock left by a killed program is taken over.
    QProcess killed;
    startProgram(killed, folder, {});
    ASSERT_TRUE(waitUntil([this] { return QFile::exists(paths().lockFile); }));
    // SIGKILL cannot be caught, so the exit steps do not run and the lock file stays behind, as
    // the check below confirms.
    killed.kill();
    // The process has to be gone before the next program judges the lock; otherwise its owner
    // could still count as running.
    killed.waitForFinished();
    ASSERT_TRUE(QFile::exists(paths().lockFile));
    const ProgramRun after = runProgram(m_dir.path(), {"backup"});
    EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
}

TEST_F(CommandLineTest, AFaultShowsTheReportThroughAFreshProcessAndEndsWithAFailure)
{
    QProcessEnvironment env = test::programEnvironment();
    env.insert(QStringLiteral("QUORVEX_FAULT_REPORT_TO_STDOUT"), QStringLiteral("1"));
    const QFileInfo before(paths().databaseFile);
    // Taken before the crashes, because a QFileInfo reads the file's state when first asked and
    // keeps it.
    const QDateTime modified = before.lastModified();

    const ProgramRun segv = runProgram(m_dir.path(), {"--crash-for-test", "segv"}, env);
    // The fault handler catches the signal and ends the process with a normal exit, so QProcess
    // sees no crash. The status follows the shells' rule of 128 plus the signal number: SIGSEGV is
    // 11, which gives 139.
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
    // These register names exist on x86-64 only, so the check is compiled for that processor
    // alone.
    for (const char* reg : {"RAX", "RBX", "RCX", "RDX", "RBP", "RSI", "RDI", "RSP"})
        EXPECT_TRUE(segv.out.contains(QStringLiteral("\r%1 = \t").arg(QLatin1String(reg)))) << reg;
#endif
    EXPECT_TRUE(segv.err.isEmpty()) << segv.err.toStdString(); // shown by the viewer only

    const ProgramRun fpe = runProgram(m_dir.path(), {"--crash-for-test", "fpe"}, env);
    // The same rule with another signal: SIGFPE is 8, so the status is 136.
    EXPECT_EQ(fpe.exitCode, 128 + SIGFPE);
    EXPECT_TRUE(fpe.out.contains(QStringLiteral("Arithmetic error: integer divide by zero\r")));
    // A division has no memory address to report, so the line found in the segmentation fault's
    // report has to be missing.
    EXPECT_FALSE(fpe.out.contains(QStringLiteral("Target Address")));

    // Nothing was written: no preferences file, the database untouched.
    EXPECT_FALSE(QFile::exists(paths().preferencesFile));
    // Uses a new QFileInfo on purpose: the one from before the crashes would answer with its
    // stored time and hide a change.
    EXPECT_EQ(QFileInfo(paths().databaseFile).lastModified(), modified);
}

TEST_F(CommandLineTest, WithoutAViewerTheReportGoesToStandardError)
{
    // A viewer that cannot show anything (no display) fails; the report still reaches the user.
    QProcessEnvironment env = test::programEnvironment();
    // If the variable were set, the report would go to standard output and the path through a
    // failing viewer would not be taken.
    env.remove(QStringLiteral("QUORVEX_FAULT_REPORT_TO_STDOUT"));
    // Qt finds no platform plugin of this name, so the fresh process that should show the report
    // cannot start its window.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    const ProgramRun run = runProgram(m_dir.path(), {"--crash-for-test", "abort"}, env);
    EXPECT_EQ(run.exitCode, 128 + SIGABRT);
    // On standard error the lines end with line feeds, while the text handed to the viewer
    // separates them with carriage returns.
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("A program error has been detected:\n\nError Message: \t"
                                        "The program aborted itself\n")))
        << run.err.toStdString();
}

// Makes the folder with system calls and the database with the SQLite library, both of which take
// names as bytes, and then lets commands and window work in it. Paths kept as text along the way
// could not carry the byte E9, and files would end up in a folder of another name.
TEST(CommandLine, ADataFolderWhoseNameIsNotUtf8IsUsedItself)
{
    // "Café" as an old Latin-1 system wrote it: the byte E9 alone is not UTF-8.
    test::TempFolder parent;
    const QByteArray folder = QFile::encodeName(parent.path()) + "/Caf\xE9";
    const QByteArray databaseDir = folder + "/Database";
    const QByteArray stem = AppPaths::FileStem;
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    ASSERT_EQ(::mkdir(databaseDir.constData(), 0700), 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((databaseDir + '/' + stem).constData(), &db), SQLITE_OK);
        // The program's own schema statements build the tables, so the hand-made database has the
        // structure the commands expect.
        for (const char* statement : schemaStatements())
            ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "INSERT INTO books(title) VALUES('Dune')", nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Closed before the program is started, so that no handle of the test stands in its way.
        sqlite3_close(db);
    }

    const ProgramRun dump = runProgramIn(folder, {"dump", "--format", "text", "books"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const ProgramRun backup = runProgramIn(folder, {"backup"});
    EXPECT_EQ(backup.exitCode, 0) << backup.err.toStdString();

    // The window starts there as well and makes its folders and files inside it.
    QProcess window;
    startProgram(window, folder, {});
    const QByteArray preferences = folder + "/System/" + stem + ".Ini";
    // Asks with access, because QFile::exists would need the path as text. The preferences file
    // shows that the start-up has reached the point of writing its files.
    ASSERT_TRUE(waitUntil([&] { return ::access(preferences.constData(), F_OK) == 0; }));
    window.terminate();
    EXPECT_EQ(finishProgram(window).exitCode, 0);
    // The names are in the sorted order that folderEntries gives, and the comparison also fails on
    // an extra folder.
    EXPECT_EQ(folderEntries(folder),
        QList<QByteArray>({"Database", "Helpfiles", "Pictures", "System", "Temporary"}));

    // Everything landed in the folder itself; no sibling with a repaired name appeared.
    EXPECT_EQ(folderEntries(QFile::encodeName(parent.path())), QList<QByteArray>({"Caf\xE9"}));
    EXPECT_EQ(folderEntries(folder + "/Temporary"), QList<QByteArray>({"books_Export.Csv"}));
    const QList<QByteArray> databases = folderEntries(databaseDir);
    // The database and a backup; the sort puts the shorter name first, which the next two checks
    // rely on.
    ASSERT_EQ(databases.size(), 2);
    EXPECT_EQ(databases[0], stem);
    EXPECT_TRUE(databases[1].startsWith(stem + '.')) << databases[1].constData();

    // Named with --data, from its parent: the commands use it, and the window makes a new one.
    const QByteArray parentName = QFile::encodeName(parent.path());
    QProcess command;
    // The folder is given relative to the parent, where the program starts, so --data has to be
    // resolved from the working folder, byte for byte.
    startProgramWithBytes(command, parentName, {"--data", "Caf\xE9", "vacuum"});
    const ProgramRun vacuum = finishProgram(command);
    EXPECT_EQ(vacuum.exitCode, 0) << vacuum.err.toStdString();
    // F1 is the letter ñ in Latin-1 and not valid UTF-8 before "or". This path is absolute, unlike
    // the one above, and the folder does not exist yet.
    const QByteArray fresh = parentName + "/Se\xF1or";
    QProcess named;
    // With no command after the option the window opens and sets up the named folder.
    startProgramWithBytes(named, parentName, {"--data", fresh});
    ASSERT_TRUE(waitUntil(
        [&] { return ::access((fresh + "/System/" + stem + ".Ini").constData(), F_OK) == 0; }));
    named.terminate();
    EXPECT_EQ(finishProgram(named).exitCode, 0);
    EXPECT_EQ(folderEntries(fresh),
        QList<QByteArray>({"Database", "Helpfiles", "Pictures", "System", "Temporary"}));
    EXPECT_EQ(folderEntries(parentName), QList<QByteArray>({"Caf\xE9", "Se\xF1or"}));
}

TEST_F(CommandLineTest, VCardsGoOutAndComeBackIn)
{
    Database db;
    ASSERT_TRUE(db.open(paths().databaseFile, Database::OpenMode::ExistingOnly));
    // Both people have the same name and differ only in category, so the export of one card proves
    // that the category filter works.
    for (const char* category : {"Work", "Friends"})
        ASSERT_TRUE(db.exec("INSERT INTO addresses(first, last, category, custom, deleted) "
                            "VALUES('Ann', 'O''Brien', ?, '0', '0')",
            {category}));
    // The test lets go of the database before the program works on it, and opens it again later to
    // look at the result.
    db.close();

    const ProgramRun exported = runProgram(
        m_dir.path(), {"export-vcard", "work.vcf", "--category", "Work", "--vcard-version", "3.0"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, "1 address(es) exported to work.vcf\n");
    const QByteArray card = test::readFile(m_dir.file("work.vcf"));
    EXPECT_TRUE(card.contains("VERSION:3.0\r\n"));
    // The N line begins with the family name, followed by the given name; the remaining parts are
    // empty here but keep their semicolons.
    EXPECT_TRUE(card.contains("N:O'Brien;Ann;;;\r\n"));

    // Back into the same folder: the card is known; changed and imported with --update, its
    // address takes the new value.
    const ProgramRun imported = runProgram(m_dir.path(), {"import-vcard", "work.vcf"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // Importing what was just exported must not add a second copy of the address.
    EXPECT_EQ(imported.out, "work.vcf: 0 new, 1 already present, 0 updated.\n");
    // Only the given name on the N line changes. The card still has to be matched to its address,
    // so the match cannot rest on the full name alone.
    ASSERT_TRUE(test::writeFile(
        m_dir.file("work.vcf"), QByteArray(card).replace("N:O'Brien;Ann;;;", "N:O'Brien;Anna;;;")));
    const ProgramRun updated = runProgram(m_dir.path(), {"import-vcard", "work.vcf", "--update"});
    EXPECT_EQ(updated.out, "work.vcf: 0 new, 0 already present, 1 updated.\n")
        << updated.err.toStdString();
    ASSERT_TRUE(db.open(paths().databaseFile, Database::OpenMode::ExistingOnly));
    // group_concat joins all matching rows, so an address added beside the old one would show as
    // two names and not as "Anna" alone.
    EXPECT_EQ(db.scalar("SELECT group_concat(first) FROM addresses WHERE category='Work'"), "Anna");
    db.close();

    const ProgramRun missing = runProgram(m_dir.path(), {"import-vcard", "nothing.vcf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith("Error: nothing.vcf: The file could not be read"))
        << missing.err.toStdString();
    // A missing file name or an unsupported card version is a mistake in the call, with status 2,
    // whereas the unreadable file above gave 1.
    EXPECT_EQ(runProgram(m_dir.path(), {"import-vcard"}).exitCode, 2);
    EXPECT_EQ(
        runProgram(m_dir.path(), {"export-vcard", "x.vcf", "--vcard-version", "2.1"}).exitCode, 2);
}

// The imports set up a data folder that has no database yet, as the window would, and exit
// with 0 only when everything went in; each thing left out is named on standard error.
TEST(CommandLine, ImportsSetUpAFreshDataFolderAndFailWhenAnythingIsLeftOut)
{
    const QByteArray card
        = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\nEND:VCARD\r\n";
    struct Case
    {
        const char* name;
        QStringList arguments;
        int exitCode;
        // A null pointer means that nothing may be said at all: standard error is then expected to
        // be empty.
        const char* problem; // on standard error
        // The rows expected in the table afterwards. It is 1 for the failing cases too, because an
        // import keeps what it could read and reports the rest.
        int stored;
    };
    const Case cases[] = {
        {"cards all in", {"import-vcard", "in/cards.vcf"}, 0, nullptr, 1},
        {"a card cut short", {"import-vcard", "in/cut.vcf"}, 1, "cut short", 1},
        {"a photo left out", {"import-vcard", "in/photo.vcf"}, 1, "photo", 1},
        {"documents all in", {"import-documents", "in/docs"}, 0, nullptr, 1},
        {"a name that is not UTF-8", {"import-documents", "in/odd"}, 1, "not valid UTF-8", 1},
    };
    test::TempFolder work;
    ASSERT_TRUE(QDir().mkpath(work.file("in/docs")));
    ASSERT_TRUE(QDir().mkpath(work.file("in/odd")));
    ASSERT_TRUE(test::writeFile(work.file("in/cards.vcf"), card));
    // One complete card followed by one without its END line: the first is stored, the second is
    // named as cut short, and the status is 1.
    ASSERT_TRUE(test::writeFile(
        work.file("in/cut.vcf"), card + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roe;Bo;;;\r\n"));
    // The address itself is sound and goes in, while its photo is left out and reported.
    ASSERT_TRUE(test::writeFile(work.file("in/photo.vcf"),
        QByteArray(card).replace(
            "END:VCARD", "PHOTO;ENCODING=b;TYPE=JPEG:bm90IGEgcGljdHVyZQ==\r\nEND:VCARD")));
    ASSERT_TRUE(test::writeFile(work.file("in/docs/a.txt"), "a"));
    // A good file beside the one with the odd name, so the run has one document to store and one
    // to complain about.
    ASSERT_TRUE(test::writeFile(work.file("in/odd/b.txt"), "b"));
    {
        // The name ends in a byte that text cannot carry, so the file is made with fopen and not
        // through QFile.
        const QByteArray odd = QFile::encodeName(work.file("in/odd/")) + "Caf\xE9.txt";
        std::FILE* file = std::fopen(odd.constData(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("c", file);
        std::fclose(file);
    }
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own that does not exist yet, data1 to data5, so the
        // counts of one case do not add to the next.
        const QString data = work.file(QString("data%1").arg(++run));
        // The program runs in the parent folder, so the "in/..." paths are resolved there and not
        // inside the folder given with --data.
        const ProgramRun result
            = runProgram(work.path(), QStringList{"--data", data} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        if (c.problem)
            EXPECT_TRUE(result.err.contains(c.problem)) << result.err.toStdString();
        else
            EXPECT_EQ(result.err, "") << result.err.toStdString();
        const AppPaths paths = AppPaths::forProgramDir(data);
        // The whole set of folders has to be there, even after an import that ends with a failure.
        for (const QString& folder : paths.directories())
            EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        Database db;
        ASSERT_TRUE(db.open(paths.databaseFile, Database::OpenMode::ExistingOnly));
        const QString table = c.arguments.first() == "import-vcard" ? "addresses" : "documents";
        // scalar gives the value as text, so the expected count is turned into text as well.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM " + table), QString::number(c.stored));
    }
}

TEST_F(CommandLineTest, AnExportThatRunsOutOfDiskSpaceSaysWhy)
{
    {
        Database db;
        ASSERT_TRUE(db.open(paths().databaseFile, Database::OpenMode::ExistingOnly));
        // 20 names of 1000 characters make more than 20000 bytes, so the export runs into the
        // limit of 8192 part of the way through.
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(db.exec("INSERT INTO addresses(first, last, custom, deleted) "
                                "VALUES('Ann', ?, '0', '0')",
                {QString(1000, QLatin1Char('x'))}));
    }
    QProcess process;
    startProgram(process, QFile::encodeName(m_dir.path()), {"export-vcard", "all.vcf"},
        QProcessEnvironment::systemEnvironment(), fullDisk);
    const ProgramRun run = finishProgram(process);
    EXPECT_EQ(run.exitCode, 1);
    // The complete text is compared: one line with the system's reason and nothing more.
    EXPECT_EQ(run.err,
        "Error: The addresses could not be exported: "
            + QString::fromLocal8Bit(std::strerror(EFBIG)) + "\n");
    // There was no earlier file to keep, so the failed export must leave none, not even a part of
    // one.
    EXPECT_FALSE(QFile::exists(m_dir.file("all.vcf")));
}

TEST_F(CommandLineTest, OpenLoansGoOutAsACalendar)
{
    Database db;
    ASSERT_TRUE(db.open(paths().databaseFile, Database::OpenMode::ExistingOnly));
    // Three loans, one of each kind: open with a due date, open without one, and already returned.
    ASSERT_TRUE(db.exec("INSERT INTO lending(itemname, borrower, duedate, returnedon) VALUES"
                        "('Dune', 'Ann O''Brien', '15/12/2009', ''), ('Kept', 'Bo', '', ''),"
                        "('Back', 'Bo', '01/01/2009', '02/01/2009')"));
    db.close();

    const ProgramRun exported = runProgram(m_dir.path(), {"export-ical", "loans.ics"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // Dune is exported and Kept is counted as left out. The returned loan appears in neither
    // number.
    EXPECT_EQ(exported.out,
        "1 loan(s) exported to loans.ics; 1 open loan(s) without a due date left out\n");
    const QByteArray calendar = test::readFile(m_dir.file("loans.ics"));
    EXPECT_TRUE(calendar.contains("SUMMARY:Return Dune (Ann O'Brien)\r\n"));
    // The stored date has the day first, so 15/12/2009 becomes 20091215, written as a date without
    // a time.
    EXPECT_TRUE(calendar.contains("DTSTART;VALUE=DATE:20091215\r\n"));

    EXPECT_EQ(runProgram(m_dir.path(), {"export-ical"}).exitCode, 2);
    // The folders on the way to the file do not exist, and the export has to fail with a message.
    const ProgramRun unwritable = runProgram(m_dir.path(), {"export-ical", "no/such/loans.ics"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.startsWith("Error: The loans could not be exported"))
        << unwritable.err.toStdString();
}
