// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace quorvex {

// The commands for scripts, each given the arguments after its name. The exit status is 0
// only on success, 1 when the work failed, 2 for a mistake in the arguments.
int RunDumpCommand(const QStringList& arguments);
int RunBackupCommand(const QStringList& arguments);
int RunVerifyBackupCommand(const QStringList& arguments);
int RunRestoreBackupCommand(const QStringList& arguments);
int RunVacuumCommand(const QStringList& arguments);
int RunReindexCommand(const QStringList& arguments);
int RunExportVCardCommand(const QStringList& arguments);
int RunImportVCardCommand(const QStringList& arguments);
int RunImportDocumentsCommand(const QStringList& arguments);
int RunExportICalCommand(const QStringList& arguments);
int RunReportCommand(const QStringList& arguments);

} // namespace quorvex
