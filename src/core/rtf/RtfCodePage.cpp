// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/RtfCodePage.h"

#include <QStringDecoder>
#include <map>

namespace quorvex {

namespace {

// 0x80..0x9F of Windows-1252; the rest of its upper half is Latin-1.
constexpr char16_t kCp1252High[32]
    = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Gives the name under which QStringDecoder is asked for a code page, or an empty array for a page
// not listed, which leads decode to its Windows-1252 fallback.
QByteArray encodingName(int codePage)
{
    switch (codePage) {
    case 437:
        return QByteArrayLiteral("IBM437");
    case 850:
        return QByteArrayLiteral("IBM850");
    case 852:
        return QByteArrayLiteral("IBM852");
    case 866:
        return QByteArrayLiteral("IBM866");
    case 874:
        return QByteArrayLiteral("windows-874");
    case 932:
        return QByteArrayLiteral("Shift_JIS");
    case 936:
        return QByteArrayLiteral("GBK");
    case 949:
        return QByteArrayLiteral("windows-949");
    case 950:
        return QByteArrayLiteral("Big5");
    case 10000:
        return QByteArrayLiteral("macintosh");
    // The Mac CJK pages are close enough to their Windows twins for text.
    case 10001:
        return QByteArrayLiteral("Shift_JIS");
    case 10002:
        return QByteArrayLiteral("Big5");
    case 10003:
        return QByteArrayLiteral("windows-949");
    case 10008:
        return QByteArrayLiteral("GBK");
    case 10006:
        return QByteArrayLiteral("x-mac-greek");
    case 10007:
        return QByteArrayLiteral("x-mac-cyrillic");
    case 10029:
        return QByteArrayLiteral("x-mac-centraleurroman");
    case 10081:
        return QByteArrayLiteral("x-mac-turkish");
    case 65001:
        return QByteArrayLiteral("UTF-8");
    default:
        break;
    }
    // The name follows from the number here: 1251 gives "windows-1251".
    if (codePage >= 1250 && codePage <= 1258)
        return "windows-" + QByteArray::number(codePage);
    return {};
}

} // namespace

// A cache of decoders by code page, filled on demand and owned by one RtfCodePage. Entries are not
// removed, so a pointer from get stays valid as long as the cache.
struct RtfCodePage::Decoders
{
    // A missing decoder is remembered as null so that the lookup is not repeated.
    std::map<int, std::unique_ptr<QStringDecoder>> byPage;

    // Returns null when the page has no name or no decoder opens for it; the caller must test for
    // that.
    QStringDecoder* get(int codePage)
    {
        auto it = byPage.find(codePage);
        if (it != byPage.end())
            return it->second.get();
        std::unique_ptr<QStringDecoder> decoder;
        const QByteArray name = encodingName(codePage);
        if (!name.isEmpty()) {
            // Which encodings open besides the Unicode ones and Latin-1 depends on how Qt was
            // built and on the platform, so a name alone is no guarantee.
            decoder = std::make_unique<QStringDecoder>(name.constData());
            if (!decoder->isValid())
                decoder.reset();
        }
        return byPage.emplace(codePage, std::move(decoder)).first->second.get();
    }
};

RtfCodePage::RtfCodePage()
    : m_decoders(std::make_unique<Decoders>())
{ }

// Defined here because the unique_ptr needs the complete Decoders type to delete it.
RtfCodePage::~RtfCodePage() = default;

// 0x80 comes from the table as U+20AC and 0x81, which is unassigned, as U+FFFD; 0xE9 lies outside
// the table and stays U+00E9.
QChar RtfCodePage::fromCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(char16_t(byte));
}

// Searches the table backwards: U+20AC is entry 0 and gives 0x80, U+0178 is entry 31 and gives
// 0x9F. U+0000 also returns 0, so a caller must tell it apart from a character without a byte.
unsigned char RtfCodePage::toCp1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<unsigned char>(ch);
    for (int i = 0; i < 32; ++i) {
        // Unassigned entries hold U+FFFD; without the second test that character would come out as
        // 0x81.
        if (kCp1252High[i] == ch && ch != 0xFFFD)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

int RtfCodePage::codePageForCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 78:
        return 10001;
    // The Mac charsets 79 to 81 do not follow the order of their pages: 79 is 10003, 80 is 10008
    // and 81 is 10002.
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    default:
        return 0; // 1 (default), 2 (symbol) and the rest: use the document's page
    }
}

// Repeats the CJK pages of encodingName, the Mac ones included. A double-byte page added there
// belongs here too, or its lead and trail bytes may be decoded apart.
bool RtfCodePage::isDoubleByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950
        || codePage == 10001 || codePage == 10002 || codePage == 10003 || codePage == 10008;
}

// Tries three ways in turn: ASCII is copied, other pages use their cached decoder, and 1252 or a
// page without a decoder goes through the built-in table.
void RtfCodePage::decode(int codePage, QByteArrayView bytes, QString& out)
{
    // Plain ASCII reads the same in every page this reader uses.
    bool ascii = true;
    for (char c : bytes) {
        // char may be signed, and then bytes from 0x80 up would compare as negative without the
        // cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        out += QLatin1String(bytes.data(), bytes.size());
        return;
    }
    if (codePage != 1252) {
        if (QStringDecoder* decoder = m_decoders->get(codePage)) {
            out += decoder->decode(bytes);
            // A lead byte left dangling at the end of a run is not carried into the next one.
            decoder->resetState();
            return;
        }
    }
    // Each byte gives exactly one QChar here, so the reserved size is exact.
    out.reserve(out.size() + bytes.size());
    for (char c : bytes)
        out += fromCp1252(static_cast<unsigned char>(c));
}

} // namespace quorvex
