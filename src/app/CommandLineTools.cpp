// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLineTools.h"

#include "app/CommandRunners.h"
#include "app/CommandTable.h"
#include "app/ConsoleOutput.h"
#include "app/FaultHandler.h"
#include "app/VCardTool.h"
#include "core/app/AppPaths.h"
#include "core/app/DataFolderLock.h"
#include "core/backup/FolderBackup.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/documents/BatchImport.h"
#include "core/dumps/DumpWalk.h"
#include "core/dumps/TableDump.h"
#include "core/lending/LoanCalendar.h"
#include "core/prefs/PreferencesFile.h"
#include "core/search/SearchIndex.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <cstdio>

namespace quorvex {

namespace {

// Information to standard output, errors to standard error; false for an error.
bool report(const StatusMessage& message)
{
    if (message.isError()) {
        printError(message.text);
        return false;
    }
    printLine(stdout, message.text);
    return true;
}

// Backup and vacuum write to the database: they wait briefly for the data folder and give up
// while a program uses it. A folder that cannot hold a lock file is used without one.
bool lockDataFolder(DataFolderLock& lock)
{
    switch (lock.acquire()) {
    case DataFolderLock::Result::Acquired:
        return true;
    case DataFolderLock::Result::Unavailable:
        printLine(stderr, QStringLiteral("quorvex: ") + lock.unavailableReason());
        return true;
    case DataFolderLock::Result::HeldByAnother:
        break;
    }
    report(StatusMessage::error(alreadyRunningMessage()));
    return false;
}

// Takes the data folder for a command that writes (refused while a window or another command
// works on it) and opens its database.
bool openForWriting(DataFolderLock& lock, Database& db, const AppPaths& paths)
{
    return lockDataFolder(lock) && openExistingDatabase(db, paths);
}

// An import brings records into a data folder that may not be set up yet: with the folder
// taken, it makes the folders and the database as the window's start does.
bool openForImport(DataFolderLock& lock, Database& db, const AppPaths& paths)
{
    if (!QDir().mkpath(paths.programDir)) {
        report(StatusMessage::error(
            QStringLiteral("The data folder could not be made: ") + paths.programDir));
        return false;
    }
    if (!lockDataFolder(lock))
        return false;
    paths.createDirectories();
    const OpenResult opened = OpenSystemDatabase(db, paths.databaseFile);
    if (!opened.ok)
        report(StatusMessage::error(opened.text()));
    return opened.ok;
}

// Keeps the search index in step with what a command writes, until the command ends: what
// the index still lacks is built by the next window; without an index at all the command
// still works and searches scan. Detaching writes the side file out and marks it closed.
auto keepSearchIndexInStep(Database& db)
{
    attachSearchIndex(db, {}, SearchIndex::Build::Later);
    return qScopeGuard([&db] { detachSearchIndex(db); });
}

int runVCard(bool import, const QStringList& arguments)
{
    const VCardRequest request = parseVCardArguments(import, arguments);
    if (!request.error.isEmpty())
        return CommandUsageError(import ? "import-vcard" : "export-vcard", request.error);
    const AppPaths paths = AppPaths::forProgramDir();
    // An import writes addresses and pictures: not while a window works on the same folder.
    DataFolderLock lock(paths.lockFile);
    Database db;
    if (import ? !openForImport(lock, db, paths) : !openExistingDatabase(db, paths))
        return 1;
    const auto reportAll = [&] {
        bool ok = true;
        for (const StatusMessage& message : runVCardRequest(db, paths, request))
            ok = report(message) && ok;
        return ok ? 0 : 1;
    };
    if (!import) // an export only reads
        return reportAll();
    const auto indexKept = keepSearchIndexInStep(db);
    return reportAll();
}

QString argumentAt(int argc, char** argv, int index)
{
    return index < argc ? QString::fromLocal8Bit(argv[index]) : QString();
}

} // namespace

int RunDumpCommand(const QStringList& arguments)
{
    QString format;
    QStringList tables;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--format")) {
            if (i + 1 >= arguments.size())
                return CommandUsageError("dump", QStringLiteral("--format needs text, xml or csv"));
            format = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--format="))) {
            format = argument.mid(9);
        } else if (argument.startsWith(QLatin1String("--"))) {
            return CommandUsageError("dump", QStringLiteral("unknown option '%1'").arg(argument));
        } else {
            tables << argument;
        }
    }
    if (format != QLatin1String("text") && format != QLatin1String("xml")
        && format != QLatin1String("csv"))
        return CommandUsageError(
            "dump", QStringLiteral("dump needs --format text, --format xml or --format csv"));

    const AppPaths paths = AppPaths::forProgramDir();
    Database db;
    if (!openExistingDatabase(db, paths))
        return 1;
    QList<DumpEntry> entries;
    const QStringList known = ListDumpTables(db);
    for (const QString& table : tables) {
        if (!known.contains(table)) {
            report(StatusMessage::error(QStringLiteral("There is no table named %1").arg(table)));
            return 1;
        }
    }
    for (const QString& table : known)
        entries.append({table, tables.isEmpty() || tables.contains(table)});
    if (!QDir().mkpath(paths.tempDir)) {
        report(StatusMessage::error(QStringLiteral("Could not create the output disk file")));
        return 1;
    }
    bool ok = true;
    auto reporter = [&ok](const StatusMessage& message) { ok = report(message) && ok; };
    const auto dump = format == QLatin1String("text") ? DumpDatabaseToText
        : format == QLatin1String("xml")              ? DumpDatabaseToXML
                                                      : DumpDatabaseToSpreadsheetCsv;
    const bool written = dump(db, entries, paths.tempDir, reporter);
    return written && ok ? 0 : 1;
}

int RunBackupCommand(const QStringList& arguments)
{
    const bool withPictures = arguments == QStringList{QStringLiteral("--with-pictures")};
    if (!arguments.isEmpty() && !withPictures)
        return CommandUsageError("backup", QStringLiteral("backup takes only --with-pictures"));
    const AppPaths paths = AppPaths::forProgramDir();
    DataFolderLock lock(paths.lockFile);
    if (!lockDataFolder(lock))
        return 1;
    if (!QFileInfo(paths.databaseFile).isFile()) {
        report(
            StatusMessage::error(QStringLiteral("There is no database at ") + paths.databaseFile));
        return 1;
    }
    return report(BackupDataFolder(
               paths, QDate::currentDate(), DatabaseOrigin::Existing, withPictures))
        ? 0
        : 1;
}

int RunVacuumCommand(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return CommandUsageError("vacuum", QStringLiteral("vacuum takes no arguments"));
    const AppPaths paths = AppPaths::forProgramDir();
    DataFolderLock lock(paths.lockFile);
    Database db;
    if (!openForWriting(lock, db, paths))
        return 1;
    return report(VacuumDatabase(db)) ? 0 : 1;
}

// Builds the search index of the database anew.
int RunReindexCommand(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return CommandUsageError("reindex", QStringLiteral("reindex takes no arguments"));
    const AppPaths paths = AppPaths::forProgramDir();
    DataFolderLock lock(paths.lockFile);
    Database db;
    if (!openForWriting(lock, db, paths))
        return 1;
    // Detaching writes the side file out and marks it closed.
    const auto closeIndex = qScopeGuard([&db] { detachSearchIndex(db); });
    if (!attachSearchIndex(db, {}, SearchIndex::Build::FromScratch)) {
        report(StatusMessage::error(
            QStringLiteral("The search index could not be built beside ") + paths.databaseFile));
        return 1;
    }
    return report(StatusMessage::info(QStringLiteral("The search index was built"))) ? 0 : 1;
}

int RunExportVCardCommand(const QStringList& arguments)
{
    return runVCard(false, arguments);
}

int RunImportVCardCommand(const QStringList& arguments)
{
    return runVCard(true, arguments);
}

// Writes the open loans as an iCalendar file. It only reads the database, so, like the vCard
// export, it runs beside a window working on the same folder.
int RunExportICalCommand(const QStringList& arguments)
{
    if (arguments.size() != 1 || arguments.first().isEmpty()
        || arguments.first().startsWith(QLatin1String("--")))
        return CommandUsageError(
            "export-ical", QStringLiteral("export-ical needs the file to write"));
    const QString file = arguments.first();
    const AppPaths paths = AppPaths::forProgramDir();
    Database db;
    if (!openExistingDatabase(db, paths))
        return 1;
    const LoanCalendarResult result = exportLoanCalendar(db, file, QDateTime::currentDateTimeUtc());
    if (!result.ok) {
        report(StatusMessage::error(
            QStringLiteral("The loans could not be exported: ") + result.error));
        return 1;
    }
    return report(StatusMessage::info(loanCalendarSummary(result, file))) ? 0 : 1;
}

// Imports a folder tree as the batch import does; the summary goes to standard output and
// each file that could not be stored to standard error.
int RunImportDocumentsCommand(const QStringList& arguments)
{
    if (arguments.size() != 1 || arguments.first().isEmpty())
        return CommandUsageError(
            "import-documents", QStringLiteral("import-documents needs one folder"));
    const QString root = arguments.first();
    if (!QFileInfo(root).isDir()) {
        report(StatusMessage::error(QStringLiteral("There is no folder ") + root));
        return 1;
    }
    const AppPaths paths = AppPaths::forProgramDir();
    DataFolderLock lock(paths.lockFile);
    Database db;
    if (!openForImport(lock, db, paths))
        return 1;
    const auto indexKept = keepSearchIndexInStep(db);
    const Preferences prefs = ReadPreferencesFile(paths.preferencesFile);
    BatchImport import(db, prefs, QDate::currentDate());
    import.exclude(paths.programDir);
    import.message = [](const StatusMessage& message) { if (message.isError()) report(message);
};
const BatchImportSummary summary = import.run(root);
for (const QString& copy : summary.copyList)
    printLine(stdout, copy);
// Everything went in only when no file was left unread or unstored.
const bool ok
    = summary.committed && !summary.cancelled && summary.errors == 0 && summary.unreadable == 0;
report(ok ? StatusMessage::info(summary.line()) : StatusMessage::error(summary.line()));
return ok ? 0 : 1;
} // namespace quorvex

bool IsCommandLineTool(int argc, char** argv)
{
    const QString command = argumentAt(argc, argv, 1);
    return FindScriptCommand(command) || command == QLatin1String(FaultReportSwitch)
        || command == QLatin1String("--crash-for-test");
}

std::optional<int> RunCommandLineTool(int& argc, char** argv)
{
    if (!IsCommandLineTool(argc, argv))
        return std::nullopt;
    const QString command = argumentAt(argc, argv, 1);
    if (command == QLatin1String(FaultReportSwitch))
        return RunFaultReportViewer(argc, argv, argumentAt(argc, argv, 2));
    if (command == QLatin1String("--crash-for-test")) {
        CrashForTest(argumentAt(argc, argv, 2));
        std::fputs("quorvex: unknown crash kind\n", stderr);
        return 2;
    }

    const ScriptCommand* script = FindScriptCommand(command);
    if (script->paints) {
        // Fonts need a GUI application, but nothing is shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return script->run(QCoreApplication::arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    return script->run(QCoreApplication::arguments().mid(2));
}

} // namespace quorvex
