// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/Fingerprint.h"

#include "core/files/RegularFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace quorvex {

Fingerprint fingerprintFile(const QString& path, qint64 limit)
{
    if (path.isEmpty())
        return {};
    return fingerprintFile(QFileInfo(path), limit);
}

Fingerprint fingerprintFile(const QFileInfo& info, qint64 limit)
{
    // exists() and isFile() follow a symlink to its target; anything else is not a document.
    if (info.filePath().isEmpty() || !info.exists() || !info.isFile())
        return {};
    return fingerprintRegularFile(info.filePath(), info.size(), limit);
}

Fingerprint fingerprintRegularFile(const QString& path, qint64 size, qint64 limit)
{
    if (size < 1)
        return {Fingerprint::State::Empty, {}};
    // Checked again on the opened file: the path may have become a pipe since it was listed.
    QFile file;
    const FileCheck opened = openRegularFile(file, path, NoSizeCap, QString());
    if (opened.failure == FileFailure::NotRegular)
        return {};
    if (!opened.ok())
        return {Fingerprint::State::Unreadable, {}};
    const qint64 wanted = qMin(size, limit);
    QByteArray bytes(wanted, Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = file.read(bytes.data() + got, wanted - got);
        if (n <= 0)
            break;
        got += n;
    }
    // A file that shrank since its size was read is digested over what it still holds; a read
    // error gives no fingerprint at all.
    if (got == 0 || file.error() != QFileDevice::NoError)
        return {Fingerprint::State::Unreadable, {}};
    bytes.truncate(got);
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    return {Fingerprint::State::Read, QString::fromLatin1(digest.toHex())};
}

QString MD5PartCheck(const QString& path, qint64 limit)
{
    return fingerprintFile(path, limit).md5;
}

} // namespace quorvex
