// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/RtfTokenizer.h"

#include <limits>

namespace quorvex {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a hex digit in either case, or -1 for any other character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Returns the next token and moves m_pos past it. Words and text are views into the input, so they
// are valid as long as the input is. Bare line breaks carry no meaning in RTF and are passed over,
// which also splits text into several tokens.
RtfToken RtfTokenizer::next()
{
    RtfToken token;
    const qsizetype size = m_data.size();
    while (m_pos < size) {
        const char c = m_data[m_pos];
        if (c == '{') {
            ++m_pos;
            token.type = RtfToken::Type::GroupOpen;
            return token;
        }
        if (c == '}') {
            ++m_pos;
            token.type = RtfToken::Type::GroupClose;
            return token;
        }
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c != '\\') {
            const qsizetype start = m_pos;
            while (m_pos < size) {
                const char t = m_data[m_pos];
                if (t == '\\' || t == '{' || t == '}' || t == '\r' || t == '\n')
                    break;
                ++m_pos;
            }
            token.type = RtfToken::Type::Text;
            token.word = m_data.sliced(start, m_pos - start);
            return token;
        }

        // A backslash: control word, control symbol or hex byte.
        ++m_pos;
        // A lone backslash at the very end yields no token, just the end.
        if (m_pos >= size)
            break;
        const char d = m_data[m_pos];
        if (isLetter(d)) {
            const qsizetype start = m_pos;
            while (m_pos < size && isLetter(m_data[m_pos]))
                ++m_pos;
            // Real control words are short; longer runs are junk, cut to keep lookups cheap.
            token.word = m_data.sliced(start, std::min<qsizetype>(m_pos - start, 32));
            token.type = RtfToken::Type::ControlWord;
            bool negative = false;
            // A minus belongs to the number only if a digit follows. Otherwise it stays in the
            // input and is read as text.
            if (m_pos < size && m_data[m_pos] == '-' && m_pos + 1 < size
                && isDigit(m_data[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            if (m_pos < size && isDigit(m_data[m_pos])) {
                long long value = 0;
                while (m_pos < size && isDigit(m_data[m_pos])) {
                    // Stops adding digits once the value reaches the int limit, so long long
                    // cannot overflow, yet still consumes them all. 99999999999 ends up as
                    // 2147483647.
                    if (value < std::numeric_limits<int>::max())
                        value = value * 10 + (m_data[m_pos] - '0');
                    ++m_pos;
                }
                value = std::min<long long>(value, std::numeric_limits<int>::max());
                token.hasParam = true;
                token.param = static_cast<int>(negative ? -value : value);
            }
            // One space after a control word is its delimiter and not text; a second space would
            // be text.
            if (m_pos < size && m_data[m_pos] == ' ')
                ++m_pos;
            return token;
        }
        ++m_pos;
        if (d == '\'') {
            if (m_pos + 1 < size) {
                // For example, \'e9 gives 14 * 16 + 9 = 233. If either digit is invalid, just the
                // backslash and quote are gone, and what follows is read as usual.
                const int hi = hexValue(m_data[m_pos]);
                const int lo = hexValue(m_data[m_pos + 1]);
                if (hi >= 0 && lo >= 0) {
                    m_pos += 2;
                    token.type = RtfToken::Type::HexByte;
                    token.hex = static_cast<unsigned char>(hi * 16 + lo);
                    return token;
                }
            }
            continue; // a broken \' escape is dropped
        }
        // A backslash before a line break means the same as \par. For CR LF, the LF is passed over
        // by the next call.
        if (d == '\r' || d == '\n') {
            token.type = RtfToken::Type::ControlWord;
            token.word = QByteArrayView("par");
            return token;
        }
        token.type = RtfToken::Type::ControlSymbol;
        token.symbol = d;
        return token;
    }
    token.type = RtfToken::Type::End;
    return token;
}

// Takes the raw bytes that follow a \bin word. It must be called before the next next(), while
// m_pos is still at the first of them. A count beyond the input is cut to what is left, and zero
// or less takes nothing.
QByteArrayView RtfTokenizer::takeBinary(qint64 count)
{
    if (count <= 0)
        return {};
    const qsizetype available = m_data.size() - m_pos;
    const qsizetype n = count < available ? static_cast<qsizetype>(count) : available;
    QByteArrayView bytes = m_data.sliced(m_pos, n);
    m_pos += n;
    return bytes;
}

} // namespace quorvex
