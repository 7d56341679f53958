// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QTextDocument;

namespace quorvex {

// Writes a QTextDocument as RTF: a font table and a colour table, then every paragraph with
// its alignment, indents, spacing and list, and every run with its font, size, bold, italic,
// underline, strike-out, super/subscript, text and highlight colour. Characters outside
// ASCII are written as \uN with a Windows-1252 (or "?") fallback, so the result is plain
// ASCII. Pictures held by the document are written as PNG. RtfReader reads the result back
// to the same formatting.
class RtfWriter final
{
public:
    static QByteArray write(const QTextDocument& document);
};

} // namespace quorvex
