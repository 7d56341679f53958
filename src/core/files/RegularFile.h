// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace quorvex {

// Why a file was not read.
enum class FileFailure
{
    None,
    CannotOpen, // missing, no read rights ...
    NotRegular, // a folder, a named pipe, a socket or a device
    TooLarge,
    CannotRead, // a read error part way
};

// Whether a file could be opened, and if not why, in the user's words.
struct FileCheck
{
    FileFailure failure = FileFailure::None;
    QString error; // "list.csv is a named pipe, not a file; it was not read."
    QString reason; // the same without the file's name: "is a named pipe, …"

    bool ok() const { return failure == FileFailure::None; }
};

// A file read whole, or why it was not.
struct FileBytes
{
    QByteArray bytes;
    FileFailure failure = FileFailure::None;
    QString error; // for the user, naming the file; empty when the file was read
    QString reason; // the same without the file's name

    bool ok() const { return failure == FileFailure::None; }
};

// Passed as the cap when only the kind of file matters (a document, a picture).
inline constexpr qint64 NoSizeCap = -1;

// Opens `path` for reading when it is a regular file (a link is followed), refusing a folder,
// a named pipe, a socket or a device at once: the check is made on the opened file itself, so
// nothing waits for a writer and nothing is swapped in between. A file larger than `maxBytes`
// is refused too; `what` names the kind of file in that message ("a postcode list").
FileCheck openRegularFile(QFile& file, const QString& path, qint64 maxBytes, const QString& what);

// The message for a path naming a folder, a named pipe, a socket or a device; empty for a
// regular file and for a path that cannot be opened at all (which its reader reports).
QString notRegularFileError(const QString& path);

// The whole of a regular file of at most `maxBytes` (also when it grows while it is read).
FileBytes readRegularFile(const QString& path, qint64 maxBytes, const QString& what);

} // namespace quorvex
