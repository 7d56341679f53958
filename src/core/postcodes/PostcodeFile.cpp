// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/postcodes/PostcodeFile.h"

#include "core/files/RegularFile.h"
#include "core/text/StoredText.h"

#include <QStringDecoder>
#include <optional>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The file's lines as bytes, each still in its own encoding.
QList<QByteArrayView> byteLines(QByteArrayView text)
{
    // The views point into the caller's bytes and own nothing, so the text must outlive the list.
    // Blank lines stay in as empty views, so that an index plus one is the line's number in the
    // file.
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines << text.sliced(start, i - start);
        // Steps over the LF of a CRLF pair. Otherwise CRLF text would get an empty line after each
        // real one and the reported line numbers would run ahead of the file.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only a last line without a line end is left here, so "a\nb" and "a\nb\n" both give two
    // lines.
    if (start < text.size())
        lines << text.sliced(start);
    return lines;
}

// UTF-16 text (known by its byte order mark) as UTF-8; other bytes as they are.
std::optional<QByteArray> fromUtf16(const QByteArray& bytes)
{
    std::optional<QStringConverter::Encoding> encoding;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    if (!encoding)
        return std::nullopt;
    // The result is UTF-8 because the caller goes on working with bytes: it looks for NUL bytes
    // and splits at CR and LF, which would go wrong on two-byte units.
    QStringDecoder decoder(*encoding);
    return QString(decoder.decode(QByteArrayView(bytes).sliced(2))).toUtf8();
}

// Counts a character outside double quotes.
qsizetype countOutsideQuotes(const QString& line, QChar wanted)
{
    qsizetype count = 0;
    // A doubled quote inside a quoted field flips this twice, so the state is right again after
    // it.
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == wanted && !quoted)
            ++count;
    }
    return count;
}

// Fields as the plain layout has them: split at every separator, double quotes removed.
QStringList plainFields(const QString& line, QChar separator)
{
    QString unquoted = line;
    unquoted.remove(u'"');
    return unquoted.split(separator);
}

// Fields of a CSV line: a field in double quotes may hold the separator and "" for a quote.
QStringList csvFields(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes the separator is plain text, and a quote ends the quoting unless a second
        // one follows. So "a, ""b""",c gives the two fields a, "b" and c.
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            // Quoting may also begin in the middle of a field: ab"c,d" becomes abc,d. A quote that
            // is never closed takes the rest of the line into its field.
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No separator follows the last field, so it is added here. A line ending in a separator
    // therefore ends with an empty field, and the list has at least one.
    fields << field;
    return fields;
}

// A heading's name reduced to its letters in lower case: "Post Code" and "post_code" meet.
QString headingKey(const QString& name)
{
    QString key;
    for (const QChar c : name)
        if (c.isLetter())
            key += c.toLower();
    return key;
}

// Where the columns are, by position.
struct Columns
{
    qsizetype postcode = 0;
    qsizetype suburb = 1;
    qsizetype state = 2; // -1: the file has none
};

std::optional<Columns> headingColumns(const QStringList& fields)
{
    // All positions start at -1 instead of the defaults of the struct, so that a column missing
    // from the heading can be told from one that was found.
    Columns found{-1, -1, -1};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString key = headingKey(fields[i]);
        qsizetype* slot = nullptr;
        if (key == "postcode"_L1 || key == "postalcode"_L1)
            slot = &found.postcode;
        else if (key == "suburb"_L1 || key == "locality"_L1 || key == "place"_L1
            || key == "placename"_L1)
            slot = &found.suburb;
        else if (key == "state"_L1)
            slot = &found.state;
        // The first column of a kind wins: with both "Suburb" and "Place" present, the one further
        // left is used.
        if (slot && *slot < 0)
            *slot = i;
    }
    if (found.postcode < 0 || found.suburb < 0)
        return std::nullopt;
    return found;
}

QString field(const QStringList& fields, qsizetype column)
{
    // A short line is no error: value() gives an empty text for a position past the end, so
    // "3000,Melbourne" has an empty state.
    return column < 0 ? QString() : fields.value(column).trimmed();
}

} // namespace

bool isUsablePostcode(const QString& postcode)
{
    if (postcode.size() < 3 || postcode.size() > 10)
        return false;
    // isDigit() and isLetter() accept characters of every script, hence the ASCII limit beside
    // them. An inner space also fails, so "SW1A 1AA" is refused.
    for (const QChar c : postcode)
        if (!(c.isDigit() && c.unicode() < 128) && !(c.isLetter() && c.unicode() < 128))
            return false;
    return true;
}

PostcodeFile parsePostcodeFile(const QByteArray& bytes)
{
    PostcodeFile file;
    // Must come before the NUL check, since plain letters in UTF-16 contain zero bytes. The
    // variable also owns the converted text that the views below point into.
    const std::optional<QByteArray> utf16 = fromUtf16(bytes);
    QByteArrayView text = utf16 ? QByteArrayView(*utf16) : QByteArrayView(bytes);
    if (text.contains('\0')) {
        file.error = u"The postcode file is not a text file (it holds NUL bytes)."_s;
        return file;
    }
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);

    QChar separator = u',';
    Columns columns;
    bool first = true;
    const QList<QByteArrayView> lines = byteLines(text);
    // The index counts blank lines too, which keeps the numbers in the unusable list equal to
    // those an editor shows.
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = decodeStoredText(lines[n].data(), int(lines[n].size()));
        if (line.trimmed().isEmpty())
            continue;
        // Only the first line that is not blank chooses the separator and may be a heading. If it
        // names no columns, it falls through and is read as an ordinary entry with the default
        // positions.
        if (first) {
            first = false;
            const qsizetype tabs = countOutsideQuotes(line, u'\t');
            // A tie goes to the tab: one tab and one comma outside quotes select tabs.
            if (tabs > 0 && tabs >= countOutsideQuotes(line, u','))
                separator = u'\t';
            if (const auto named = headingColumns(csvFields(line, separator))) {
                columns = *named;
                file.heading = true;
                continue;
            }
        }
        const QStringList fields
            = file.heading ? csvFields(line, separator) : plainFields(line, separator);
        PostcodeEntry entry{field(fields, columns.postcode), field(fields, columns.suburb),
            field(fields, columns.state)};
        if (isUsablePostcode(entry.postcode))
            file.entries << std::move(entry);
        else
            file.unusable << int(n + 1);
    }
    return file;
}

PostcodeFile readPostcodeFile(const QString& path)
{
    const FileBytes read = readRegularFile(path, MaxPostcodeFileBytes, u"a postcode list"_s);
    if (!read.ok()) {
        PostcodeFile file;
        file.error = read.error;
        return file;
    }
    return parsePostcodeFile(read.bytes);
}

bool shrinksByMoreThanHalf(qsizetype current, qsizetype incoming)
{
    // Exactly half does not count: from 100 rows, 50 gives false and 49 gives true.
    return incoming * 2 < current;
}

QString replacePostcodesQuestion(qsizetype current, qsizetype incoming)
{
    // Thousands grouped by a space, as in "18 275".
    const auto grouped = [](qsizetype number) {
        QString digits = QString::number(number);
        // Works from the right so that earlier insertions do not shift later positions: 1234567
        // becomes 1234 567, then 1 234 567.
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, u' ');
        return digits;
    };
    return u"Replace %1 postcodes with %2?"_s.arg(grouped(current), grouped(incoming));
}

} // namespace quorvex
