// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFileInfo;

namespace quorvex {

// The number of leading bytes a document's fingerprint covers.
inline constexpr qint64 FingerprintLimit = 50000;

// What reading a file's fingerprint found.
struct Fingerprint
{
    enum class State
    {
        Missing, // no such path, or not a regular file (folders, FIFOs, devices, sockets)
        Empty, // a regular file of no bytes
        Unreadable, // a regular file that could not be opened or read
        Read,
    };
    State state = State::Missing;
    QString md5; // 32 lower-case hex digits when Read, else empty

    bool ok() const { return state == State::Read; }
};

// The lower-case hex MD5 digest of the first min(size, limit) bytes of a regular file.
// Only regular files are opened, so a FIFO or a device never blocks the caller.
Fingerprint fingerprintFile(const QString& path, qint64 limit = FingerprintLimit);
// The same for a file already looked at (its type and size as the QFileInfo holds them).
Fingerprint fingerprintFile(const QFileInfo& info, qint64 limit = FingerprintLimit);
// The same for a path known to be a regular file of `size` bytes.
Fingerprint fingerprintRegularFile(
    const QString& path, qint64 size, qint64 limit = FingerprintLimit);

// MD5PartCheck: the fingerprint text, empty for a missing, empty or unreadable file.
QString MD5PartCheck(const QString& path, qint64 limit = FingerprintLimit);

} // namespace quorvex
