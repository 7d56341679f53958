// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Opens a path only when it leads to a regular file within a size cap, and reads such a file
// whole, chunk by chunk. Both readRegularFile and notRegularFileError go through openRegularFile,
// which hands over an open QFile or a FileCheck with the failure. The cap is tested twice: against
// the size reported at opening, and again while the bytes arrive.
constexpr qint64 ReadChunk = 256 * 1024;

QString shownName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // A path that ends in a slash has no file name, so it is shown whole.
    return name.isEmpty() ? path : name;
}

QString capText(qint64 bytes)
{
    constexpr qint64 MB = 1024 * 1024;
    // The division drops the remainder: 5242880 gives "5 MB", and 1572864 gives "1 MB".
    if (bytes >= MB)
        return u"%1 MB"_s.arg(bytes / MB);
    if (bytes >= 1024)
        return u"%1 KB"_s.arg(bytes / 1024);
    return u"%1 bytes"_s.arg(bytes);
}

QString tooLarge(qint64 maxBytes, const QString& what)
{
    return u"is larger than %1, too large for %2; it was not read."_s.arg(capText(maxBytes), what);
}

QString notRegular(mode_t mode)
{
    // Called only when S_ISREG has failed, so what is left after the three tests is a device.
    const QString kind = S_ISDIR(mode) ? u"a folder"_s
        : S_ISFIFO(mode)               ? u"a named pipe"_s
        : S_ISSOCK(mode)               ? u"a socket"_s
                                       : u"a device"_s;
    return u"is %1, not a file; it was not read."_s.arg(kind);
}

QString unreadable(const QString& why)
{
    return u"could not be read: %1."_s.arg(why);
}

FileCheck refused(FileFailure failure, const QString& path, const QString& reason)
{
    return {failure, shownName(path) + u' ' + reason, reason};
}

} // namespace

FileCheck openRegularFile(QFile& file, const QString& path, qint64 maxBytes, const QString& what)
{
    if (path.isEmpty())
        return {FileFailure::CannotOpen, u"No file was named."_s, u"was not named."_s};
    // Opening a named pipe without O_NONBLOCK would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused(FileFailure::CannotOpen, path, unreadable(qt_error_string(errno)));
    struct stat status = {};
    FileCheck check;
    // The kind is tested before the size, because st_size is a file length only for a regular
    // file.
    if (::fstat(fd, &status) != 0)
        check = refused(FileFailure::CannotOpen, path, unreadable(qt_error_string(errno)));
    else if (!S_ISREG(status.st_mode))
        check = refused(FileFailure::NotRegular, path, notRegular(status.st_mode));
    else if (maxBytes >= 0 && status.st_size > maxBytes)
        check = refused(FileFailure::TooLarge, path, tooLarge(maxBytes, what));
    if (check.ok()) {
        // O_NONBLOCK was needed only for the opening; it is taken off again before the descriptor
        // is passed on.
        if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        file.setFileName(path);
        // With AutoCloseHandle the QFile owns the descriptor from here on, so this return must
        // skip the ::close below. Every refusal after the opening falls through to it.
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return check;
        check = refused(FileFailure::CannotOpen, path, unreadable(file.errorString()));
    }
    ::close(fd);
    return check;
}

QString notRegularFileError(const QString& path)
{
    QFile file;
    // Without a cap TooLarge cannot occur, so the empty `what` is never shown. The QFile closes
    // the file when it goes out of scope.
    const FileCheck check = openRegularFile(file, path, NoSizeCap, QString());
    return check.failure == FileFailure::NotRegular ? check.error : QString();
}

FileBytes readRegularFile(const QString& path, qint64 maxBytes, const QString& what)
{
    FileBytes result;
    QFile file;
    const FileCheck opened = openRegularFile(file, path, maxBytes, what);
    // Drops what was read so far, so a failed result never carries part of a file.
    const auto fail = [&](const FileCheck& check) {
        result.bytes.clear();
        result.failure = check.failure;
        result.error = check.error;
        result.reason = check.reason;
        return result;
    };
    if (!opened.ok())
        return fail(opened);
    const qint64 size = file.size();
    if (size > 0)
        result.bytes.reserve(qsizetype(maxBytes >= 0 ? qMin(size, maxBytes) : size));
    // Read to the end rather than to the size: a file may grow while it is read, and some
    // (under /proc) say they are empty.
    for (;;) {
        const QByteArray chunk = file.read(ReadChunk);
        // An empty chunk means the end or a read error; file.error() after the loop tells which.
        if (chunk.isEmpty())
            break;
        result.bytes += chunk;
        // Tested after each chunk, so at most ReadChunk bytes beyond the cap are held. A file of
        // exactly maxBytes passes.
        if (maxBytes >= 0 && result.bytes.size() > maxBytes)
            return fail(refused(FileFailure::TooLarge, path, tooLarge(maxBytes, what)));
    }
    if (file.error() != QFileDevice::NoError)
        return fail(refused(FileFailure::CannotRead, path, unreadable(file.errorString())));
    return result;
}

} // namespace quorvex
