#pragma once

#include <QString>
#include <QStringList>

namespace quorvex {

// "verify-backup FILE" and "restore-backup FILE DIR".
bool IsBackupCheckTool(const QString& command);

// Runs one of them and returns its exit status: 0 on success, 1 when the backup has a fault
// or cannot be restored, 2 for wrong arguments.
int RunBackupCheckTool(const QString& command, const QStringList& arguments);

} // namespace quorvex
