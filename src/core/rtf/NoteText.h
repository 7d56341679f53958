// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextDocument;

namespace quorvex {

// How a note column's value and an editor's document turn into each other. A stored note is
// the RTF text of the editor's content; a value that is not RTF (written by other means, such
// as "Batch imported document") is shown as plain text.

// The document as one RTF text, ready to be stored.
QString SquashNote(const QTextDocument& document);

// Replaces the document's content with a stored value: RTF as rich text, anything else as
// plain text.
void PutNote(QTextDocument& document, const QString& value);

// A stored note as one line of plain text, the way lists show notes: RTF gives the text the
// editor would show, anything else is taken as stored; every line and paragraph break
// becomes a space and embedded pictures are left out. Reading RTF needs a QGuiApplication.
QString notePlainLine(const QString& storedNote);
// A stored note as plain text with its line breaks, pictures left out.
QString notePlainText(const QString& storedNote);

} // namespace quorvex
