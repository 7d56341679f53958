// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandRunners.h"
#include "app/CommandTable.h"
#include "app/ConsoleOutput.h"
#include "core/backup/BackupCheck.h"
#include "core/backup/BackupRestore.h"

#include <cstdio>

namespace quorvex {

namespace {

// Runs the two backup commands for scripts. Each public runner checks only the number of its
// arguments and passes them to a helper, which lets the core do the work and turns the outcome
// into an exit status: 0 for success, 1 for a faulty backup or a failed restore.
int verifyBackup(const QString& file)
{
    const BackupCheckReport report = CheckBackup(file);
    for (const QString& line : report.lines)
        printLine(stdout, line);
    // The report's lines are printed for a faulty backup too, so standard output keeps the details
    // and standard error gets just this verdict.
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

int RunVerifyBackupCommand(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return CommandUsageError(
            "verify-backup", QStringLiteral("verify-backup needs the backup FILE"));
    return verifyBackup(arguments[0]);
}

int RunRestoreBackupCommand(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return CommandUsageError("restore-backup",
            QStringLiteral("restore-backup needs the backup FILE and a new data folder DIR"));
    return restoreBackup(arguments[0], arguments[1]);
}

} // namespace quorvex
