#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace quorvex {

// A file read whole, or why it was not.
struct FileBytes
{
    QByteArray bytes;
    QString error; // for the user; empty when the file was read

    bool ok() const { return error.isEmpty(); }
};

// Passed as the cap when only the kind of file matters (a document, a picture).
inline constexpr qint64 NoSizeCap = -1;

// Opens `path` for reading when it is a regular file (a link is followed), refusing a folder,
// a named pipe, a socket or a device at once: the check is made on the opened file itself, so
// nothing waits for a writer and nothing is swapped in between. A file larger than `maxBytes`
// is refused too; `what` names the kind of file in that message ("a postcode list"). Returns the
// user's message, empty when `file` is open.
QString openRegularFile(QFile& file, const QString& path, qint64 maxBytes, const QString& what);

// The whole of a regular file of at most `maxBytes` (also when it grows while it is read).
FileBytes readRegularFile(const QString& path, qint64 maxBytes, const QString& what);

} // namespace quorvex
