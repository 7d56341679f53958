// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vcard/VCardParser.h"

#include "core/text/StoredText.h"

#include <QStringDecoder>
#include <optional>

namespace quorvex {

using namespace Qt::StringLiterals;

// Collects from every matching parameter, so TYPE=home;TYPE=voice gives the same list as
// TYPE=home,voice. Without a match the list is empty.
QStringList VCardProperty::parameter(const QString& parameterName) const
{
    QStringList values;
    for (const VCardParameter& p : parameters)
        if (p.name.compare(parameterName, Qt::CaseInsensitive) == 0)
            values += p.values;
    return values;
}

bool VCardProperty::hasType(const QString& type) const
{
    return parameter(u"TYPE"_s).contains(type, Qt::CaseInsensitive);
}

QString VCardProperty::line() const
{
    if (name.isEmpty())
        return value; // a line that was not a property
    QString text = group.isEmpty() ? name : group + u'.' + name;
    // ENCODING and CHARSET describe the bytes as they stood in the file. The value is decoded by
    // now, so repeating them would be misleading.
    for (const VCardParameter& p : parameters)
        if (p.name != "ENCODING"_L1 && p.name != "CHARSET"_L1)
            text += u';' + p.name + u'=' + p.values.join(u',');
    text += u':';
    text += data.isEmpty() ? value : QString::fromLatin1(data.toBase64());
    return text;
}

namespace {

// The file as UTF-8 bytes: UTF-16 is converted (its charset parameters then mean nothing),
// a UTF-8 byte order mark dropped.
QByteArray utf8Text(const QByteArray& bytes, bool& wasUtf16)
{
    wasUtf16 = false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    std::optional<QStringConverter::Encoding> utf16;
    qsizetype skip = 0;
    if (bytes.startsWith("\xFE\xFF")) {
        utf16 = QStringConverter::Utf16BE;
        skip = 2;
    } else if (bytes.startsWith("\xFF\xFE")) {
        utf16 = QStringConverter::Utf16LE;
        skip = 2;
    } else {
        // Without a mark, ASCII text in UTF-16 has a zero in every other byte.
        const qsizetype n = std::min<qsizetype>(bytes.size(), 256) & ~qsizetype(1);
        int evenZeros = 0, oddZeros = 0;
        for (qsizetype i = 0; i < n; ++i)
            if (bytes[i] == '\0')
                ++(i % 2 ? oddZeros : evenZeros);
        // "BEGIN:VCARD" in little-endian UTF-16 is 22 bytes with 11 zeros, all at odd places: 11 >
        // 22 / 4 and no even zeros, so it is taken as Utf16LE. Zeros on both sides leave the bytes
        // unconverted, and parseVCards then rejects them as binary.
        if (n >= 8 && evenZeros > n / 4 && oddZeros == 0)
            utf16 = QStringConverter::Utf16BE;
        else if (n >= 8 && oddZeros > n / 4 && evenZeros == 0)
            utf16 = QStringConverter::Utf16LE;
    }
    if (!utf16)
        return bytes;
    wasUtf16 = true;
    QStringDecoder decoder(*utf16);
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(skip));
    return text.toUtf8();
}

bool isQuotedPrintable(const QByteArray& line)
{
    // Only the text before the first colon is searched, so a value that mentions the words does
    // not count. Both the bare form and ENCODING=QUOTED-PRINTABLE match.
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

// Whether a physical line opens or closes a card.
bool isCardBoundary(const QByteArray& physical)
{
    const QByteArray line = physical.trimmed().toUpper();
    return line == "BEGIN:VCARD" || line == "END:VCARD";
}

// Physical lines joined into content lines: a line starting with a space or tab continues
// the one before without that character; a quoted-printable value ending in "=" goes on in
// the next line, unless that line opens or closes a card: then the value simply ends there.
std::vector<QByteArray> contentLines(const QByteArray& text)
{
    std::vector<QByteArray> lines;
    bool softBreak = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QByteArray physical = text.mid(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;

        if (softBreak && isCardBoundary(physical)) {
            lines.back().chop(1);
            softBreak = false;
        }
        if (softBreak) {
            lines.back().chop(1);
            lines.back() += physical;
        } else if (!lines.empty() && !physical.isEmpty()
            && (physical[0] == ' ' || physical[0] == '\t')) {
            lines.back() += physical.mid(1);
        } else if (!physical.isEmpty()) {
            lines.push_back(physical);
        } else {
            continue;
        }
        softBreak = lines.back().endsWith('=') && isQuotedPrintable(lines.back());
    }
    return lines;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=XX" becomes the byte XX; an "=" not followed by two hexadecimal digits stays.
QByteArray quotedPrintableDecoded(const QByteArray& value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '=') {
            // A digit beyond the end counts as -1, so a cut "=4" at the end is copied as it
            // stands. "=C3=A9" becomes the two bytes C3 A9, which the charset step later reads as
            // text.
            const int high = i + 1 < value.size() ? hexDigit(value[i + 1]) : -1;
            const int low = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

// Splits at a separator outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray& text, char separator)
{
    QList<QByteArray> parts;
    QByteArray part;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is added even when empty, so the list has at least one entry; propertyOf
    // relies on this when it takes the first. The quotes stay in the parts, for unquoted to
    // remove.
    parts << part;
    return parts;
}

QString unquoted(const QByteArray& value)
{
    QByteArray v = value.trimmed();
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
        v = v.mid(1, v.size() - 2);
    return QString::fromUtf8(v);
}

VCardParameter parameterOf(const QByteArray& text)
{
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) {
        // A bare 2.1 parameter stands for an encoding or a type.
        const QString value = QString::fromUtf8(text.trimmed());
        const QString upper = value.toUpper();
        const bool encoding = upper == "QUOTED-PRINTABLE"_L1 || upper == "BASE64"_L1
            || upper == "8BIT"_L1 || upper == "7BIT"_L1;
        // The value keeps its case here; hasType and the encoding test in propertyOf do not depend
        // on it.
        return {encoding ? u"ENCODING"_s : u"TYPE"_s, {value}};
    }
    VCardParameter parameter{QString::fromUtf8(text.left(equals).trimmed()).toUpper(), {}};
    for (const QByteArray& value : splitOutsideQuotes(text.mid(equals + 1), ','))
        parameter.values << unquoted(value);
    return parameter;
}

QString decodedText(const QByteArray& bytes, const QStringList& charsets, bool wasUtf16)
{
    // Text from a UTF-16 file is UTF-8 by now, so decoding it by the named charset would garble
    // it. An unknown charset, or bytes that do not fit it, fall through to decodeStoredText.
    if (!wasUtf16 && !charsets.isEmpty()) {
        QStringDecoder decoder(charsets.first().toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return decodeStoredText(bytes.constData(), int(bytes.size()));
}

std::optional<VCardProperty> propertyOf(const QByteArray& line, bool wasUtf16)
{
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon <= 0)
        return std::nullopt;
    const QList<QByteArray> head = splitOutsideQuotes(line.left(colon), ';');
    VCardProperty property;
    const QByteArray name = head.first().trimmed();
    const qsizetype dot = name.indexOf('.');
    property.group = dot < 0 ? QString() : QString::fromUtf8(name.left(dot));
    property.name = QString::fromUtf8(name.mid(dot + 1)).toUpper();
    if (property.name.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < head.size(); ++i)
        if (!head[i].trimmed().isEmpty())
            property.parameters.push_back(parameterOf(head[i]));

    QByteArray raw = line.mid(colon + 1);
    const QString encoding = property.parameter(u"ENCODING"_s).value(0).toUpper();
    if (encoding == "QUOTED-PRINTABLE"_L1) {
        raw = quotedPrintableDecoded(raw);
    } else if (encoding == "BASE64"_L1 || encoding == "B"_L1) {
        property.data = QByteArray::fromBase64(raw.simplified().replace(' ', QByteArray()));
        return property;
    }
    property.value = decodedText(raw, property.parameter(u"CHARSET"_s), wasUtf16);
    // A NUL ("=00") is no text: kept, it would make the address unexportable as vCard text.
    property.value.remove(QChar(u'\0'));
    return property;
}

bool isCardLine(const VCardProperty& property, const char* keyword)
{
    return property.group.isEmpty() && property.name == QLatin1StringView(keyword)
        && property.value.trimmed().compare("VCARD"_L1, Qt::CaseInsensitive) == 0;
}

// Whether the card's last property is a vCard 2.1 AGENT whose card follows on the next lines.
bool opensAgent(const VCard& card)
{
    if (card.properties.empty())
        return false;
    const VCardProperty& last = card.properties.back();
    return last.name == "AGENT"_L1 && last.value.trimmed().isEmpty() && last.data.isEmpty();
}

} // namespace

VCardFile parseVCards(const QByteArray& bytes)
{
    VCardFile file;
    bool wasUtf16 = false;
    const QByteArray text = utf8Text(bytes, wasUtf16);
    if (text.contains('\0')) {
        file.error = u"The file holds binary data, not vCard text."_s;
        return file;
    }

    std::optional<VCard> card;
    int agentDepth = 0; // cards inside the card, as vCard 2.1 writes an AGENT
    int begun = 0;
    for (const QByteArray& line : contentLines(text)) {
        std::optional<VCardProperty> property = propertyOf(line, wasUtf16);
        bool inAgent = agentDepth > 0;
        if (property && isCardLine(*property, "BEGIN")) {
            if (card && (inAgent || opensAgent(*card))) {
                ++agentDepth;
                inAgent = true;
            } else {
                // A card still open here lost its END: it alone is left out.
                if (card)
                    file.skipped << u"Card %1: the next card begins before its END:VCARD line "
                                    "(damaged)."_s.arg(begun);
                card.emplace();
                ++begun;
                continue;
            }
        } else if (property && isCardLine(*property, "END") && card) {
            if (!inAgent) {
                file.cards.push_back(std::move(*card));
                card.reset();
                continue;
            }
            --agentDepth;
        }
        if (!card)
            continue; // text between cards
        if (!property) {
            // Kept as it stands, so that nothing of the card is lost.
            property.emplace();
            property->value = decodeStoredText(line.constData(), int(line.size()));
        }
        if (inAgent)
            property->group = u"AGENT"_s; // a card inside the card: kept, not mapped
        else if (property->name == "VERSION"_L1 && property->group.isEmpty()) {
            // VERSION is the card's, not a property to keep.
            card->version = property->value.trimmed();
            continue;
        }
        card->properties.push_back(std::move(*property));
    }
    if (card)
        file.skipped << u"Card %1: the file ends before its END:VCARD line (cut short)."_s.arg(
            begun);
    if (begun == 0)
        file.error = u"The file holds no vCard (no BEGIN:VCARD line)."_s;
    return file;
}

} // namespace quorvex
