// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dumps/TableDump.h"

#include "core/db/Database.h"
#include "core/db/DoubleQuoted.h"
#include "core/files/WriteAll.h"

#include <QByteArray>
#include <QIODevice>
#include <array>

namespace quorvex {

namespace {

// Bytes gathered before each write to the device.
constexpr qsizetype FlushSize = 64 * 1024;

bool isNameStart(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_'
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF)
        || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

const char Replacement[] = "\xEF\xBF\xBD"; // U+FFFD

// Length of the valid UTF-8 sequence at `p` (at most `left` bytes), or 0 when the bytes
// there are not one: a stray continuation byte, an overlong form, a surrogate, a code point
// above U+10FFFF or a cut-off sequence.
int utf8SequenceLength(const unsigned char* p, qsizetype left)
{
    const unsigned char b = p[0];
    int length;
    char32_t min;
    char32_t c;
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0) {
        length = 2, min = 0x80, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, min = 0x800, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, c = b & 0x07;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// What the XML writer does with each byte: most bytes are copied as they are; the rest are
// replaced, or start a multi-byte UTF-8 sequence that has to be checked.
enum class ByteAction : unsigned char
{
    Copy,
    Replace,
    CheckSequence
};

constexpr std::array<ByteAction, 256> byteActions()
{
    std::array<ByteAction, 256> actions{};
    for (int b = 0; b < 0x20; ++b)
        actions[b] = ByteAction::Replace;
    actions['\t'] = actions['\n'] = ByteAction::Copy;
    for (const unsigned char b : {'&', '<', '>', '"'})
        actions[b] = ByteAction::Replace;
    for (int b = 0x80; b < 0x100; ++b)
        actions[b] = ByteAction::CheckSequence;
    return actions;
}

constexpr std::array<ByteAction, 256> ByteActions = byteActions();

const char* asciiReference(unsigned char b)
{
    switch (b) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\r':
        return "&#13;"; // a reader would turn CR LF into LF
    default:
        return Replacement;
    }
}

// Appends a stored value as XML character data: the five characters with a meaning in XML
// and the carriage return become references; what XML cannot carry at all (control
// characters, U+FFFE, U+FFFF, broken UTF-8) becomes U+FFFD, so every reader accepts the
// document. Runs of bytes that need nothing are found with a table and appended whole.
void appendXmlText(QByteArray& out, const char* data, qsizetype size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype plainFrom = 0;
    qsizetype i = 0;
    while (i < size) {
        const ByteAction action = ByteActions[p[i]];
        if (action == ByteAction::Copy) {
            ++i;
            continue;
        }
        const char* reference = nullptr;
        int consumed = 1;
        if (action == ByteAction::CheckSequence) {
            consumed = utf8SequenceLength(p + i, size - i);
            const bool nonCharacter
                = consumed == 3 && p[i] == 0xEF && p[i + 1] == 0xBF && (p[i + 2] & 0xFE) == 0xBE;
            if (consumed && !nonCharacter) {
                i += consumed;
                continue;
            }
            reference = Replacement;
            consumed = consumed ? consumed : 1;
        } else {
            reference = asciiReference(p[i]);
        }
        out.append(data + plainFrom, i - plainFrom);
        out.append(reference);
        i += consumed;
        plainFrom = i;
    }
    out.append(data + plainFrom, size - plainFrom);
}

} // namespace

QString dumpQuery(const QString& table)
{
    return QLatin1String("SELECT * FROM ") + doubleQuoted(table);
}

QStringList ListDumpTables(const Database& db)
{
    QStringList tables;
    if (!db.isOpen())
        return tables;
    Statement query = db.prepare(
        QStringLiteral("Select name FROM sqlite_master WHERE type='table' ORDER BY name"));
    while (query.next()) {
        const QString name = query.text(0);
        if (name != QLatin1String("sqlite_sequence"))
            tables << name;
    }
    return tables;
}

DumpStatus WriteTableAsText(const Database& db, const QString& table, QIODevice& out)
{
    Statement query = db.prepare(dumpQuery(table));
    if (!query.isValid())
        return DumpStatus::QueryFailed;
    const int columns = query.columnCount();
    if (columns == 0)
        return DumpStatus::NoColumns;

    QByteArray buffer;
    buffer.reserve(FlushSize + 4096);
    auto flush = [&] {
        const bool ok = writeAll(out, buffer);
        buffer.resize(0); // keeps the capacity
        return ok;
    };

    QStringList names = query.columnNames();
    buffer.append(names.join(QLatin1Char('|')).toUtf8());
    buffer.append("\r\n", 2);
    while (query.next()) {
        for (int i = 0; i < columns; ++i) {
            if (i)
                buffer.append('|');
            const char* value = query.rawText(i);
            buffer.append(value, query.rawSize(i));
        }
        buffer.append("\r\n", 2);
        if (buffer.size() >= FlushSize && !flush())
            return DumpStatus::WriteFailed;
    }
    if (query.failed())
        return DumpStatus::QueryFailed;
    return flush() ? DumpStatus::Written : DumpStatus::WriteFailed;
}

DumpStatus WriteTableAsXml(
    const Database& db, const QString& table, const std::function<QIODevice*()>& open)
{
    Statement query = db.prepare(dumpQuery(table));
    if (!query.isValid())
        return DumpStatus::QueryFailed;
    const int columns = query.columnCount();
    if (!query.next())
        return query.failed() ? DumpStatus::QueryFailed : DumpStatus::Empty;

    QIODevice* out = open();
    if (!out)
        return DumpStatus::OpenFailed;

    const QString rowName = xmlElementName(table);
    QStringList columnNames;
    for (const QString& name : query.columnNames())
        columnNames << xmlElementName(name);

    // Written directly rather than through QXmlStreamWriter: the bytes are those of its
    // auto-formatted output (four spaces per level), at a fraction of its cost per element.
    auto tag = [](const QString& name, bool closing, int level) {
        QByteArray t = QByteArray(level * 4, ' ') + (closing ? "</" : "<") + name.toUtf8() + '>';
        return t;
    };
    const QByteArray rowOpen = tag(rowName, false, 1) + '\n';
    const QByteArray rowClose = tag(rowName, true, 1) + '\n';
    QList<QByteArray> columnOpen;
    QList<QByteArray> columnClose;
    for (const QString& name : columnNames) {
        columnOpen << tag(name, false, 2);
        columnClose << tag(name, true, 0) + '\n';
    }

    QByteArray buffer;
    buffer.reserve(FlushSize + 4096);
    auto flush = [&] {
        const bool ok = writeAll(*out, buffer);
        buffer.resize(0); // keeps the capacity
        return ok;
    };
    buffer.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quorvex>\n");
    do {
        buffer.append(rowOpen);
        for (int i = 0; i < columns; ++i) {
            buffer.append(columnOpen[i]);
            const char* value = query.rawText(i);
            appendXmlText(buffer, value, query.rawSize(i));
            buffer.append(columnClose[i]);
        }
        buffer.append(rowClose);
        if (buffer.size() >= FlushSize && !flush())
            return DumpStatus::WriteFailed;
    } while (query.next());
    if (query.failed())
        return DumpStatus::QueryFailed;
    buffer.append("</Quorvex>\n");
    return flush() ? DumpStatus::Written : DumpStatus::WriteFailed;
}

QString xmlElementName(const QString& name)
{
    QString result;
    const QList<uint> codePoints = name.toUcs4();
    for (uint c : codePoints) {
        const auto u = char32_t(c);
        if (result.isEmpty() && !isNameStart(u)) {
            result += QLatin1Char('_');
            if (!isNameChar(u))
                continue;
        } else if (!isNameChar(u)) {
            result += QLatin1Char('_');
            continue;
        }
        result += QString::fromUcs4(&u, 1);
    }
    return result.isEmpty() ? QStringLiteral("_") : result;
}

} // namespace quorvex
