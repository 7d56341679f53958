// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/ContentLine.h"

namespace quorvex {

namespace {
constexpr qsizetype MaxLineOctets = 75;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

QByteArray foldContentLine(const QByteArray& utf8Line)
{
    QByteArray out;
    out.reserve(utf8Line.size() + utf8Line.size() / 70 * 3 + 2);
    qsizetype start = 0;
    qsizetype room = MaxLineOctets;
    while (utf8Line.size() - start > room) {
        qsizetype end = start + room;
        // Back to the first byte of the character that would be cut.
        while (end > start && isContinuationByte(utf8Line[end]))
            --end;
        out += utf8Line.mid(start, end - start);
        out += "\r\n ";
        start = end;
        room = MaxLineOctets - 1; // the blank that starts a continuation line counts
    }
    out += utf8Line.mid(start);
    out += "\r\n";
    return out;
}

} // namespace quorvex
