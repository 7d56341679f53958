// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace quorvex {

// One lexical unit of an RTF stream.
struct RtfToken
{
    enum class Type
    {
        End,
        GroupOpen,
        GroupClose,
        ControlWord,
        ControlSymbol,
        HexByte,
        Text
    };

    Type type = Type::End;
    QByteArrayView word; // control word name (letters only), or the text run
    bool hasParam = false;
    int param = 0;
    char symbol = 0; // control symbol character
    unsigned char hex = 0;
};

// Splits RTF bytes into tokens without any recursion or allocation. Line ends in the text are
// dropped (they carry no meaning in RTF); "\" followed by a line end is reported as the control
// word "par", as word processors read it.
class RtfTokenizer final
{
public:
    explicit RtfTokenizer(QByteArrayView data)
        : m_data(data)
    { }

    RtfToken next();

    // Takes up to count raw bytes after a \binN word (fewer when the data ends first).
    QByteArrayView takeBinary(qint64 count);

    qsizetype position() const { return m_pos; }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace quorvex
