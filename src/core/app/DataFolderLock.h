// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

namespace quorvex {

// One program per data folder: a lock file in the folder, held for the whole run. A lock left
// by a program that ended without removing it (killed, crashed) is taken over.
class DataFolderLock final
{
public:
    // How long a start waits for the lock: a command that writes (backup, vacuum) may be
    // about to end.
    static constexpr int WaitMs = 2000;

    enum class Result
    {
        Acquired,
        HeldByAnother,
        Unavailable // the lock file cannot be made here (no permission ...): not locked
    };

    explicit DataFolderLock(const QString& lockFile);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Result acquire(int waitMs = WaitMs);

    // Why the lock could not be made, for Result::Unavailable.
    QString unavailableReason() const;

private:
    QString m_fileName;
    QLockFile m_lock;
};

// The refusal of a second program in the same data folder.
QString alreadyRunningMessage();

} // namespace quorvex
