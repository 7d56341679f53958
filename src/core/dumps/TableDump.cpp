#include "dumps/TableDump.h"

#include "db/Database.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringView>
#include <QXmlStreamWriter>
#include <cstring>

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

// True when the UTF-8 bytes hold a character XML 1.0 cannot carry at all: a control
// character other than tab, line feed and carriage return, or U+FFFE / U+FFFF.
bool hasForbiddenXmlChar(const char* data, int size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        const unsigned char b = bytes[i];
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            return true;
        if (b == 0xEF && i + 2 < size && bytes[i + 1] == 0xBF && (bytes[i + 2] & 0xFE) == 0xBE)
            return true;
    }
    return false;
}

// The value as XML text: characters XML cannot carry become U+FFFD, so the document stays
// well-formed for every reader.
QString xmlText(const char* data, int size)
{
    QString text = QString::fromUtf8(data, size);
    if (!hasForbiddenXmlChar(data, size))
        return text;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// One column element. A carriage return is written as a character reference: a reader
// turns a literal CR LF into LF, so the value would not come back as stored.
void writeValue(QXmlStreamWriter& xml, const QString& name, const char* data, int size)
{
    const QString text = xmlText(data, size);
    if (!std::memchr(data, '\r', std::size_t(size))) {
        xml.writeTextElement(name, text);
        return;
    }
    xml.writeStartElement(name);
    qsizetype from = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), from);
        if (cr < 0) {
            xml.writeCharacters(text.mid(from));
            break;
        }
        xml.writeCharacters(text.mid(from, cr - from));
        xml.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    xml.writeEndElement();
}

} // namespace

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString dumpQuery(const QString& table)
{
    return QLatin1String("SELECT * FROM ") + quoteIdentifier(table);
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
        const bool ok = out.write(buffer) == buffer.size();
        buffer.clear();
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

    QXmlStreamWriter xml(out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Quorvex"));
    do {
        xml.writeStartElement(rowName);
        for (int i = 0; i < columns; ++i) {
            const char* value = query.rawText(i);
            writeValue(xml, columnNames[i], value, query.rawSize(i));
        }
        xml.writeEndElement();
        if (xml.hasError())
            return DumpStatus::WriteFailed;
    } while (query.next());
    if (query.failed())
        return DumpStatus::QueryFailed;
    xml.writeEndElement();
    xml.writeEndDocument();
    return xml.hasError() ? DumpStatus::WriteFailed : DumpStatus::Written;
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
