// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace quorvex {

// Turns the 8-bit text of an RTF document into Unicode, one Windows code page at a time.
// Decoders are opened once per code page and kept; unknown code pages fall back to 1252.
class RtfCodePage final
{
public:
    RtfCodePage();
    ~RtfCodePage();
    RtfCodePage(const RtfCodePage&) = delete;
    RtfCodePage& operator=(const RtfCodePage&) = delete;

    // Appends the decoded bytes to out.
    void decode(int codePage, QByteArrayView bytes, QString& out);

    // The code page a font's \fcharset implies, or 0 when the charset says nothing.
    static int codePageForCharset(int charset);
    // Whether a code page uses lead and trail bytes (bytes must then be decoded together).
    static bool isDoubleByte(int codePage);
    // Windows-1252, always available.
    static QChar fromCp1252(unsigned char byte);
    // The Windows-1252 byte for a character, or 0 when it has none.
    static unsigned char toCp1252(char16_t ch);

private:
    struct Decoders;
    std::unique_ptr<Decoders> m_decoders;
};

} // namespace quorvex
