#include "files/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 ReadChunk = 256 * 1024;

QString shownName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString capText(qint64 bytes)
{
    constexpr qint64 MB = 1024 * 1024;
    if (bytes >= MB)
        return u"%1 MB"_s.arg(bytes / MB);
    if (bytes >= 1024)
        return u"%1 KB"_s.arg(bytes / 1024);
    return u"%1 bytes"_s.arg(bytes);
}

QString tooLarge(const QString& path, qint64 maxBytes, const QString& what)
{
    return u"%1 is larger than %2, too large for %3; it was not read."_s.arg(
        shownName(path), capText(maxBytes), what);
}

QString notRegular(const QString& path, mode_t mode)
{
    const QString kind = S_ISDIR(mode) ? u"a folder"_s
        : S_ISFIFO(mode)               ? u"a named pipe"_s
        : S_ISSOCK(mode)               ? u"a socket"_s
                                       : u"a device"_s;
    return u"%1 is %2, not a file; it was not read."_s.arg(shownName(path), kind);
}

QString failed(const char* doing, const QString& path, const QString& reason)
{
    return u"%1 could not be %2: %3."_s.arg(shownName(path), QLatin1StringView(doing), reason);
}

} // namespace

QString openRegularFile(QFile& file, const QString& path, qint64 maxBytes, const QString& what)
{
    if (path.isEmpty())
        return u"No file was named."_s;
    // Opening a named pipe without O_NONBLOCK would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed("opened", path, qt_error_string(errno));
    struct stat status = {};
    QString error;
    if (::fstat(fd, &status) != 0)
        error = failed("opened", path, qt_error_string(errno));
    else if (!S_ISREG(status.st_mode))
        error = notRegular(path, status.st_mode);
    else if (maxBytes >= 0 && status.st_size > maxBytes)
        error = tooLarge(path, maxBytes, what);
    if (error.isEmpty()) {
        if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        file.setFileName(path);
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return {};
        error = failed("opened", path, file.errorString());
    }
    ::close(fd);
    return error;
}

FileBytes readRegularFile(const QString& path, qint64 maxBytes, const QString& what)
{
    FileBytes result;
    QFile file;
    result.error = openRegularFile(file, path, maxBytes, what);
    if (!result.ok())
        return result;
    const qint64 size = file.size();
    if (size > 0)
        result.bytes.reserve(qsizetype(maxBytes >= 0 ? qMin(size, maxBytes) : size));
    // Read to the end rather than to the size: a file may grow while it is read, and some
    // (under /proc) say they are empty.
    for (;;) {
        const QByteArray chunk = file.read(ReadChunk);
        if (chunk.isEmpty())
            break;
        result.bytes += chunk;
        if (maxBytes >= 0 && result.bytes.size() > maxBytes) {
            result.bytes.clear();
            result.error = tooLarge(path, maxBytes, what);
            return result;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = failed("read", path, file.errorString());
    }
    return result;
}

} // namespace quorvex
