// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace quorvex {

// Reads RTF into a QTextDocument: text, fonts, sizes, colours, bold, italic, underline,
// strike-out, super/subscript, paragraph alignment, indents and spacing, line breaks, tabs,
// bullet and numbered lists, and PNG/JPEG pictures. Tables come out as tab-separated lines.
// Everything else (style sheets, headers, field instructions, unknown destinations) is
// skipped. The parser keeps its group states on an explicit, capped stack: any input,
// however broken or deeply nested, is read in linear time without recursion.
class RtfReader final
{
public:
    // Whether the data is an RTF document: optional white space, then "{\rtf".
    static bool isRtf(QByteArrayView data);
    static bool isRtfText(const QString& text);

    // Replaces the document's content with the RTF document. Data that is not RTF leaves the
    // document untouched and returns false with a message in error.
    static bool read(QByteArrayView rtf, QTextDocument& document, QString* error = nullptr);
    // The same for RTF held as text: characters outside ASCII written straight into the
    // text (not as \' or \u escapes) are taken as they are.
    static bool readText(const QString& rtf, QTextDocument& document, QString* error = nullptr);
};

} // namespace quorvex
