/*
 * Flattens a stored note by loading it into a temporary text document and replacing each line or
 * paragraph break with a space.
 */
#include "forms/FormControls.h"

#include "rtf/NoteText.h"

#include <QTextDocument>

namespace quorvex {

QString notePlainText(const QString& storedNote)
{
    QTextDocument document;
    PutNote(document, storedNote);
    QString text = document.toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

} // namespace quorvex
