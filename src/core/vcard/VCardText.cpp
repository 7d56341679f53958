// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vcard/VCardText.h"

namespace quorvex {

// Turns text into escaped vCard values and back. Splitting keeps each backslash pair whole while
// it looks for separators and unescapes a part only once it is complete, so an escaped separator
// stays inside its part.
QString escapeVCardText(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            out += QLatin1String("\\n");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i; // CRLF is one line break
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeVCardText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        out += next == QLatin1Char('n') || next == QLatin1Char('N') ? QLatin1Char('\n') : next;
    }
    return out;
}

QStringList splitVCardValue(const QString& value, QChar separator)
{
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            // The pair is copied still escaped, as the finished part is unescaped later: "a\;b;c"
            // split at ";" gives "a;b" and "c".
            part += c;
            part += value[++i];
        } else if (c == separator) {
            parts << unescapeVCardText(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is added even when empty: "a;" gives two parts, an empty value one.
    parts << unescapeVCardText(part);
    return parts;
}

} // namespace quorvex
