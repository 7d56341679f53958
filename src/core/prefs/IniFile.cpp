// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prefs/IniFile.h"

#include "core/files/RegularFile.h"
#include "core/files/WriteAll.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QStringDecoder>

namespace quorvex {

namespace {

// Keeps an INI text as a list of raw lines and works out their meaning anew each time it is asked.
// Lookups walk the lines from the top, parse each one and let every group header switch a flag
// that tells whether the following keys belong to the wanted group. Changes replace or insert
// single lines, so the rest of the text is written back with its wording intact. The file
// functions at the end load a document, use it once and drop it.
enum class LineKind
{
    Group,
    Value,
    Comment,
    Other
};

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QString name; // group name or key
    QString value;
};

bool isBlank(QChar c)
{
    // Other white space, such as a no-break space, is not trimmed and stays part of the name or
    // value.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toString();
}

ParsedLine parseLine(const QString& line)
{
    const QString trimmed = trimBlanks(line);
    // Tested first, so a commented-out setting such as "; a = b" is not taken for a value.
    if (trimmed.startsWith(QLatin1Char(';')))
        return {LineKind::Comment, {}, {}};
    // The bracket must be the last character: "[A] note" is no header, and the keys after it stay
    // in the group before it.
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))
        && trimmed.size() >= 2)
        return {LineKind::Group, trimBlanks(QStringView(trimmed).mid(1, trimmed.size() - 2)), {}};
    // The first equals sign divides the line, so "a = b=c" has the key a and the value b=c. A line
    // starting with the sign has no key and is ignored.
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals > 0) {
        QString key = trimBlanks(QStringView(trimmed).left(equals));
        if (!key.isEmpty())
            return {LineKind::Value, key, trimBlanks(QStringView(trimmed).mid(equals + 1))};
    }
    return {};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a key or value would split it into two lines of the file.
QString oneLine(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

QString valueLine(const QString& key, const QString& value)
{
    return oneLine(key) + QLatin1String(" = ") + oneLine(value);
}

} // namespace

void IniDocument::setText(const QByteArray& bytes)
{
    QByteArray data = bytes;
    // Every byte order mark at the start: a document that began with U+FEFF as text would
    // otherwise change its first line when written out and read again.
    while (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data an error as well. One error
    // anywhere makes the whole text Latin-1, not just the line that holds it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder(data);
    if (decoder.hasError())
        decoded = QString::fromLatin1(data);

    // CRLF has to go first: replacing single CRs beforehand would turn each pair into two line
    // ends and double the lines.
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    decoded.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = decoded.split(QLatin1Char('\n'));
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast(); // the end of the last line, not an extra empty line
}

QByteArray IniDocument::text() const
{
    QString joined;
    // The last line gets its line end too, even if the text that was read had none.
    for (const QString& line : m_lines)
        joined += line + QLatin1String("\r\n");
    return joined.toUtf8();
}

bool IniDocument::load(QIODevice& device)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = device.readAll();
    // An empty result can mean an empty file or a failed read; only in the second case is there
    // still data ahead.
    if (bytes.isEmpty() && !device.atEnd())
        return false;
    setText(bytes);
    return true;
}

bool IniDocument::save(QIODevice& device) const
{
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text();
    return writeAll(device, bytes);
}

bool IniDocument::loadFile(const QString& path, QString* error)
{
    // Cleared before reading, so a failed load does not leave the lines of an earlier file behind.
    m_lines.clear();
    const FileBytes file
        = readRegularFile(path, MaxIniFileBytes, QStringLiteral("a settings file"));
    if (!file.ok()) {
        if (error)
            *error = file.error;
        return false;
    }
    setText(file.bytes);
    return true;
}

bool IniDocument::saveFile(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!save(file)) {
        // The data went to a temporary file, so giving up here leaves the existing file as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qsizetype IniDocument::findKeyLine(const QString& group, const QString& key) const
{
    // The flag follows each header, so a group split into several sections is searched as one. The
    // first match wins.
    bool inGroup = group.isEmpty(); // keys before the first header belong to no group
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parseLine(m_lines.at(i));
        if (parsed.kind == LineKind::Group)
            inGroup = sameName(parsed.name, group);
        else if (inGroup && parsed.kind == LineKind::Value && sameName(parsed.name, key))
            return i;
    }
    return -1;
}

bool IniDocument::hasGroup(const QString& group) const
{
    return groups().contains(group, Qt::CaseInsensitive);
}

bool IniDocument::hasKey(const QString& group, const QString& key) const
{
    return findKeyLine(group, key) >= 0;
}

QString IniDocument::value(const QString& group, const QString& key) const
{
    const qsizetype line = findKeyLine(group, key);
    return line < 0 ? QString() : parseLine(m_lines.at(line)).value;
}

void IniDocument::setValue(const QString& group, const QString& key, const QString& value)
{
    // Searches every section of the group, so a key in a later section is changed there and not
    // added a second time to the first.
    const qsizetype existing = findKeyLine(group, key);
    if (existing >= 0) {
        m_lines[existing] = valueLine(key, value);
        return;
    }

    // The first section of that group: insert after its last value line.
    qsizetype insertAt = -1;
    bool inGroup = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parseLine(m_lines.at(i));
        if (parsed.kind == LineKind::Group) {
            // The next header ends the section, even when it repeats the same group name.
            if (inGroup)
                break;
            inGroup = sameName(parsed.name, group);
            if (inGroup)
                insertAt = i + 1;
        } else if (inGroup && parsed.kind == LineKind::Value) {
            // Comments and blank lines do not move the position. With "[A]", "; note", "x = 1", a
            // blank line and "[B]", it goes from 1 to 3, and the new line lands before the blank
            // one.
            insertAt = i + 1;
        }
    }
    if (insertAt >= 0) {
        m_lines.insert(insertAt, valueLine(key, value));
        return;
    }
    m_lines.append(QLatin1Char('[') + oneLine(group) + QLatin1Char(']'));
    m_lines.append(valueLine(key, value));
}

QStringList IniDocument::groups() const
{
    QStringList names;
    for (const QString& line : m_lines) {
        const ParsedLine parsed = parseLine(line);
        // A group that appears again in other letter case is not listed again; the first spelling
        // is kept.
        if (parsed.kind == LineKind::Group && !names.contains(parsed.name, Qt::CaseInsensitive))
            names.append(parsed.name);
    }
    return names;
}

QStringList IniDocument::keys(const QString& group) const
{
    QStringList names;
    bool inGroup = group.isEmpty();
    for (const QString& line : m_lines) {
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Group)
            inGroup = sameName(parsed.name, group);
        else if (inGroup && parsed.kind == LineKind::Value
            && !names.contains(parsed.name, Qt::CaseInsensitive))
            names.append(parsed.name);
    }
    return names;
}

QList<std::pair<QString, QString>> IniDocument::entries(const QString& group) const
{
    QList<std::pair<QString, QString>> found;
    bool inGroup = group.isEmpty();
    for (const QString& line : m_lines) {
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Group)
            inGroup = sameName(parsed.name, group);
        else if (inGroup && parsed.kind == LineKind::Value)
            found.append({parsed.name, parsed.value});
    }
    return found;
}

QString GetIniVal(const QString& file, const QString& group, const QString& key)
{
    IniDocument ini;
    if (!ini.loadFile(file))
        return {};
    return ini.value(group, key);
}

bool SetIniVal(const QString& file, const QString& group, const QString& key, const QString& value)
{
    IniDocument ini;
    // Rewriting a file we could not read would throw its other entries away.
    if (QFileInfo::exists(file) && !ini.loadFile(file))
        return false;
    // For a missing file the document is still empty, so the new file holds just this group and
    // key.
    ini.setValue(group, key, value);
    return ini.saveFile(file);
}

} // namespace quorvex
