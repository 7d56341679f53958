// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ical/ICalendarText.h"

#include "core/text/ContentLine.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Formats texts, lines, dates and moments for iCalendar output; values are escaped first and whole
// lines folded afterwards, so "a,b" becomes "a\,b" before icalLine() sees it.
QString icalText(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r' || c == u'\n') {
            // Steps over the LF of a CRLF pair, which would otherwise give two breaks.
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            escaped += u"\\n"_s;
        } else if (c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray icalLine(const QString& line)
{
    return foldContentLine(line.toUtf8());
}

QString icalDate(const QDate& date)
{
    return date.toString(u"yyyyMMdd"_s);
}

QString icalUtcDateTime(const QDateTime& moment)
{
    // Converted first, because the quoted Z is fixed text and converts nothing.
    return moment.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
}

} // namespace quorvex
