// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/NoteFile.h"

#include "core/rtf/RtfCodePage.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace quorvex {

namespace {
// Notes are prose; a bigger "text" file is almost certainly not one.
constexpr qint64 kMaxNoteFileSize = 64 * 1024 * 1024;
// RTF carries pictures as hexadecimal text, so it may be larger; beyond this it is no note.
constexpr qint64 kMaxRtfFileSize = 256 * 1024 * 1024;
} // namespace

QString noteOpenFailedMessage()
{
    return QStringLiteral("Could not open the note file, file or disk problem");
}

QString noteNotTextMessage()
{
    return QStringLiteral("The note file is not a text file, nothing was loaded");
}

QString noteNotRtfMessage()
{
    return QStringLiteral("The note file is not an RTF document, nothing was loaded");
}

NoteFileKind noteFileKind(const QString& path)
{
    // Just the part after the last dot counts, so "a.rtf.txt" is Text; a name without a dot has an
    // empty suffix and gives Other.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return NoteFileKind::Text;
    if (suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        return NoteFileKind::Rtf;
    return NoteFileKind::Other;
}

// Any kind but Rtf, Other included, is read under the smaller size limit.
FileBytes readNoteFile(const QString& path, NoteFileKind kind)
{
    const bool rtf = kind == NoteFileKind::Rtf;
    FileBytes file = readRegularFile(path, rtf ? kMaxRtfFileSize : kMaxNoteFileSize,
        rtf ? QStringLiteral("an RTF note") : QStringLiteral("a note"));
    // Other failures keep the message that readRegularFile gave, since it names a different cause.
    if (file.failure == FileFailure::CannotOpen || file.failure == FileFailure::CannotRead)
        file.error = noteOpenFailedMessage();
    return file;
}

NoteFileLines readNoteTextFile(const QString& path)
{
    NoteFileLines result;
    const FileBytes file = readNoteFile(path, NoteFileKind::Text);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    const QByteArray& bytes = file.bytes;
    // Tested before decoding because a zero byte is valid UTF-8 and would pass. UTF-16 files with
    // ASCII characters are refused here too.
    if (bytes.contains('\0')) {
        result.error = noteNotTextMessage();
        return result;
    }
    // Stateless makes a sequence cut off by the end of the file an error instead of input to be
    // continued.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // One bad sequence makes the whole file Windows-1252, so the partial result is dropped.
        // The bytes 63 61 66 E9 fail as UTF-8 and are read again as "café".
        text.clear();
        text.reserve(bytes.size());
        for (char c : bytes)
            text += RtfCodePage::fromCp1252(static_cast<unsigned char>(c));
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The pair goes first; otherwise "\r\n" would turn into two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // A file holding just "\n" has empty text by now but still gives one empty line; a file of
    // zero bytes gives none.
    if (!text.isEmpty() || !bytes.isEmpty())
        result.lines = text.split(QLatin1Char('\n'));
    if (bytes.isEmpty())
        result.lines.clear();
    result.ok = true;
    return result;
}

} // namespace quorvex
