// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quorvex {

// Reads a picture file by its contents (JPEG, PNG, BMP, TGA, TIFF, ICO and the other formats
// Qt's image plugins know). Of an icon with several sizes the largest is taken. A file that
// does not decode, or is not a regular file (a named pipe, a device), gives a null image.
QImage readPicture(const QString& path);

// A file name made from a chosen file's name that stays inside the picture folder: no path
// separators, no "." or "..", no control characters, never empty.
QString safePictureFileName(const QString& name);

// The outcome of bringing a chosen picture into a table's picture folder.
struct PictureCopy
{
    enum class Result
    {
        Copied,
        Reused,
        Failed
    };
    Result result = Result::Failed;
    QString fileName; // the bare name in the folder (also set when the copy failed)
};

// Copies the source into the folder under its own (safe) name. A file of that name with the
// same contents is reused; one with other contents is left alone and the picture is copied
// under the first free name "name-2.ext", "name-3.ext", … instead. A source that is not a
// regular file fails.
PictureCopy copyPictureIntoFolder(const QString& source, const QString& folder);
// The same for a picture's bytes that come with a suggested file name (a photo in a vCard).
PictureCopy savePictureIntoFolder(
    const QByteArray& data, const QString& name, const QString& folder);

// The texts of the picture messages.
QString pictureCancelledMessage();
QString pictureCopyingMessage();
QString pictureCopyFailedMessage();
QString pictureUnreadableMessage();
QString storedPictureUnreadableMessage();

} // namespace quorvex
