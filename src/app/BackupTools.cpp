/*
 * Runs the two backup commands for scripts and turns their outcome into printed lines and an exit
 * status. The caller asks IsBackupCheckTool first, then RunBackupCheckTool checks the argument
 * count and hands over to the verify or restore helper.
 */
#include "BackupTools.h"

#include "backup/BackupCheck.h"
#include "backup/BackupRestore.h"

#include <cstdio>

namespace quorvex {

namespace {

void printLine(std::FILE* stream, const QString& text)
{
    // The temporary byte array lives until the end of this statement, so its pointer stays valid
    // for fputs.
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
}

int verifyBackup(const QString& file)
{
    const BackupCheckReport report = CheckBackup(file);
    // The findings are printed even for a faulty backup; only the closing error line goes to
    // standard error.
    for (const QString& line : report.lines)
        printLine(stdout, line);
    if (!report.ok)
        printLine(stderr, QStringLiteral("Error: ") + file + QStringLiteral(" has faults"));
    return report.ok ? 0 : 1;
}

int restoreBackup(const QString& file, const QString& folder)
{
    const StatusMessage message = RestoreBackup(file, folder);
    if (message.isError()) {
        printLine(stderr, QStringLiteral("Error: ") + message.text);
        return 1;
    }
    printLine(stdout, message.text);
    return 0;
}

} // namespace

bool IsBackupCheckTool(const QString& command)
{
    return command == QLatin1String("verify-backup") || command == QLatin1String("restore-backup");
}

int RunBackupCheckTool(const QString& command, const QStringList& arguments)
{
    // Any name other than verify-backup counts as a restore here, so unknown commands must be
    // filtered out beforehand.
    const bool verify = command == QLatin1String("verify-backup");
    // This guards the indexing below: restore-backup with one argument gives 1 != 2 and returns 2.
    if (arguments.size() != (verify ? 1 : 2)) {
        printLine(stderr,
            verify ? QStringLiteral("quorvex: verify-backup needs the backup FILE")
                   : QStringLiteral("quorvex: restore-backup needs the backup FILE and a new "
                                    "data folder DIR"));
        return 2;
    }
    return verify ? verifyBackup(arguments[0]) : restoreBackup(arguments[0], arguments[1]);
}

} // namespace quorvex
