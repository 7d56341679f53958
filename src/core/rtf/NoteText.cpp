// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/NoteText.h"

#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"

#include <QTextDocument>

namespace quorvex {

// Converts between editor documents and stored note values, and flattens stored notes to plain
// text. Writing goes through RtfWriter. Reading tests for RTF first and falls back to the stored
// value as it stands when it is not RTF or cannot be read. notePlainText loads RTF into a
// temporary document, and notePlainLine works on its result.
QString SquashNote(const QTextDocument& document)
{
    // The writer's output is ASCII, so Latin-1 keeps it byte for byte.
    return QString::fromLatin1(RtfWriter::write(document));
}

void PutNote(QTextDocument& document, const QString& value)
{
    if (RtfReader::isRtfText(value) && RtfReader::readText(value, document))
        return;
    // Also reached when readText fails; setPlainText then replaces whatever it had put in the
    // document.
    document.setPlainText(value);
}

QString notePlainText(const QString& storedNote)
{
    if (!RtfReader::isRtfText(storedNote))
        return storedNote;
    QTextDocument document;
    if (!RtfReader::readText(storedNote, document))
        return storedNote;
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter); // where a picture was
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text;
}

QString notePlainLine(const QString& storedNote)
{
    QString text = notePlainText(storedNote);
    // The separators are tested again because notePlainText returns a value that is not RTF
    // unconverted.
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    return text;
}

} // namespace quorvex
