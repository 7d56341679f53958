// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/DataFolderLock.h"

namespace quorvex {

DataFolderLock::DataFolderLock(const QString& lockFile)
    : m_fileName(lockFile)
    , m_lock(lockFile)
{
    // A running program keeps its lock however long it runs; only a lock whose program is
    // gone counts as left behind.
    m_lock.setStaleLockTime(0);
}

DataFolderLock::Result DataFolderLock::acquire(int waitMs)
{
    if (m_lock.tryLock(waitMs))
        return Result::Acquired;
    return m_lock.error() == QLockFile::LockFailedError ? Result::HeldByAnother
                                                        : Result::Unavailable;
}

QString DataFolderLock::unavailableReason() const
{
    const QString why = m_lock.error() == QLockFile::PermissionError
        ? QStringLiteral("no permission to write in the folder")
        : QStringLiteral("the file system refused it");
    return QStringLiteral("The lock file %1 could not be made (%2); another program could use "
                          "this data folder at the same time")
        .arg(m_fileName, why);
}

QString alreadyRunningMessage()
{
    return QStringLiteral("Quorvex is already running with this data folder");
}

} // namespace quorvex
