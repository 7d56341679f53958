#include "ical/ICalendarText.h"

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MaxLineOctets = 75;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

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
    const QByteArray utf8 = line.toUtf8();
    QByteArray folded;
    folded.reserve(utf8.size() + utf8.size() / 70 * 3 + 2);
    qsizetype start = 0;
    qsizetype room = MaxLineOctets;
    while (utf8.size() - start > room) {
        qsizetype end = start + room;
        // Back to the first byte of the character that would be cut.
        while (end > start && isContinuationByte(utf8[end]))
            --end;
        folded += utf8.mid(start, end - start);
        folded += "\r\n ";
        start = end;
        room = MaxLineOctets - 1; // the blank that starts a continuation line counts
    }
    folded += utf8.mid(start);
    folded += "\r\n";
    return folded;
}

QString icalDate(const QDate& date)
{
    return date.toString(u"yyyyMMdd"_s);
}

QString icalUtcDateTime(const QDateTime& moment)
{
    return moment.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
}

} // namespace quorvex
