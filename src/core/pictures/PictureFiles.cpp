// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/PictureFiles.h"

#include "core/files/RegularFile.h"
#include "core/pictures/PictureChecks.h"
#include "core/pictures/TgaDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace quorvex {

namespace {

// Loads picture files as images and brings chosen pictures into a folder without overwriting what
// is there. readPicture checks the file's layout on mapped bytes, then tries the Targa decoder for
// ".tga" names, and then Qt's reader, first by contents and then by extension. The two functions
// that fill the folder share placePicture, which picks the name and receives the comparing and
// writing steps as callables.
constexpr int kMaxIconEntries = 64;
// Bounds the search for a free name; when "name-10000" is taken too, the copy fails.
constexpr int kMaxFreeNameTries = 10000;

// Only regular files are read: opening a named pipe waits for a writer and a device may
// never end, so choosing one would hang the program.
bool openPicture(QFile& file, const QString& path)
{
    return openRegularFile(file, path, NoSizeCap, QStringLiteral("a picture")).ok();
}

// Comparing sizes first settles most differences without reading. A file that cannot be opened
// counts as different, so placePicture moves on to the next name.
bool sameContents(const QString& a, const QString& b)
{
    QFile fa;
    QFile fb;
    if (!openPicture(fa, a) || !openPicture(fb, b) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray chunk = fa.read(64 * 1024);
        if (chunk != fb.read(chunk.size()))
            return false;
    }
    return true;
}

} // namespace

QString pictureCancelledMessage()
{
    return QStringLiteral("No picture to load, user cancelled the process");
}

QString pictureCopyingMessage()
{
    return QStringLiteral("Picture doesn't exist in target directory yet, attempting to copy it");
}

QString pictureCopyFailedMessage()
{
    return QStringLiteral("Picture could not be copied to the picture directory");
}

QString pictureUnreadableMessage()
{
    return QStringLiteral(
        "The chosen file is not a readable picture; the record's picture is unchanged");
}

QString storedPictureUnreadableMessage()
{
    return QStringLiteral("The record's picture file is not a readable picture");
}

QImage readPicture(const QString& path)
{
    QFile file;
    if (!openPicture(file, path))
        return {};
    const qint64 size = file.size();
    // An empty file, or one that cannot be mapped, skips this block and goes straight to Qt's
    // reader.
    if (uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
        const QByteArrayView bytes(mapped, qsizetype(size));
        const bool plausible = hasPlausibleLayout(bytes);
        // Targa has no signature; a ".tga" file goes to the full decoder here.
        QImage tga;
        if (plausible
            && QFileInfo(path).suffix().compare(QLatin1String("tga"), Qt::CaseInsensitive) == 0)
            tga = decodeTga(bytes);
        // The decoded image owns its pixels and the verdict is already stored, so nothing below
        // needs the mapping.
        file.unmap(mapped);
        if (!plausible)
            return {};
        if (!tga.isNull())
            return tga;
    }
    // By contents first (a PNG named ".jpg" is still a PNG); formats without a signature,
    // such as Targa, are then tried by their extension.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QImage best = reader.read();
    if (best.isNull()) {
        // The first attempt may have moved the file position. Detaching and reattaching the device
        // makes the reader choose its decoder afresh, now from the extension.
        file.seek(0);
        reader.setDevice(nullptr);
        reader.setDecideFormatFromContent(false);
        reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
        reader.setDevice(&file);
        best = reader.read();
    }
    const int count = reader.imageCount();
    // Only icons are searched for a larger image; a TIFF with several pages keeps its first one.
    if (best.isNull() || count <= 1 || reader.format() != "ico")
        return best;
    // Image 0 is already in best. The cap limits how many entries a file can make us decode.
    for (int i = 1; i < count && i < kMaxIconEntries; ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QImage entry = reader.read();
        // Compared by area in 64 bits: 48 by 48 (2304) replaces 32 by 32 (1024). On a tie the
        // earlier entry stays.
        if (!entry.isNull()
            && qint64(entry.width()) * entry.height() > qint64(best.width()) * best.height())
            best = entry;
    }
    return best;
}

QString safePictureFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    // fileName() drops everything up to the last "/". Where a backslash is an ordinary character
    // it survives that, so "a/b\c.png" ends as "b_c.png".
    for (QChar c : QFileInfo(name).fileName()) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7F)
            safe += QLatin1Char('_');
        else
            safe += c;
    }
    // Trimmed before the tests, so that a name of spaces or " .. " also falls back to "picture".
    safe = safe.trimmed();
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("picture");
    return safe;
}

namespace {

// Puts a picture called `name` into the folder: under that (safe) name when it is free or
// holds the same contents, else under the first free "name-2.ext", "name-3.ext", ….
template <typename SameAs, typename Write>
PictureCopy placePicture(const QString& name, const QString& folder, SameAs sameAs, Write write)
{
    PictureCopy copy;
    const QString safe = safePictureFileName(name);
    const QFileInfo nameInfo(safe);
    // "a.b.png" splits into "a.b" and ".png", giving "a.b-2.png". A name like ".png" has nothing
    // before its dot, so it is kept whole and numbered as ".png-2".
    const QString base = nameInfo.completeBaseName().isEmpty() ? safe : nameInfo.completeBaseName();
    const QString suffix = nameInfo.completeBaseName().isEmpty() || nameInfo.suffix().isEmpty()
        ? QString()
        : QLatin1Char('.') + nameInfo.suffix();
    const QDir dir(folder);
    for (int n = 1; n <= kMaxFreeNameTries; ++n) {
        const QString candidate
            = n == 1 ? safe : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(suffix);
        const QString target = dir.filePath(candidate);
        // Set before the attempt, so a failed write still reports the name it was meant for.
        copy.fileName = candidate;
        if (!QFileInfo::exists(target)) {
            // A failed write ends the search; another name is tried only when this one is taken by
            // different contents.
            copy.result = write(target) ? PictureCopy::Result::Copied : PictureCopy::Result::Failed;
            return copy;
        }
        if (sameAs(target)) {
            copy.result = PictureCopy::Result::Reused;
            return copy;
        }
    }
    copy.result = PictureCopy::Result::Failed;
    return copy;
}

bool sameContents(const QByteArray& data, const QString& file)
{
    QFile f;
    return openPicture(f, file) && f.size() == data.size() && f.readAll() == data;
}

} // namespace

PictureCopy copyPictureIntoFolder(const QString& source, const QString& folder)
{
    // The source is probed because QFile::copy would open a pipe or device itself. On failure the
    // default result goes back: Failed, with no file name.
    if (QFile probe; !openPicture(probe, source))
        return {};
    return placePicture(
        source, folder, [&](const QString& target) { return sameContents(source, target); },
        [&](const QString& target) { return QFile::copy(source, target); });
}

PictureCopy savePictureIntoFolder(
    const QByteArray& data, const QString& name, const QString& folder)
{
    return placePicture(
        name, folder, [&](const QString& target) { return sameContents(data, target); },
        [&](const QString& target) {
            QFile file(target);
            // NewOnly refuses an existing file, so one that appeared after the existence check is
            // not overwritten.
            if (!file.open(QIODevice::NewOnly))
                return false;
            // Flushing brings out write errors, such as a full disk, while they can still be
            // reported.
            if (file.write(data) == data.size() && file.flush())
                return true;
            // Removes the partial file, which would otherwise occupy the name with a broken
            // picture.
            file.remove();
            return false;
        });
}

} // namespace quorvex
