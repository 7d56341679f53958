// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dumps/SpreadsheetCsv.h"

#include "core/db/Database.h"
#include "core/files/WriteAll.h"
#include "core/rtf/NoteText.h"
#include "core/rtf/RtfReader.h"

#include <QIODevice>
#include <QRegularExpression>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Writes one database table as CSV that spreadsheets can open. Rows are read one at a time, each
// value goes through spreadsheetCsvField, and the finished lines gather in a buffer that is handed
// to writeAll once it holds at least FlushSize bytes. The heading line takes the same path as the
// rows. Chunks already written stay in the device when a later step fails.
constexpr qsizetype FlushSize = 64 * 1024;

// Signed numbers stay numbers: "-12,50" matches the pattern, while "-A1" does not and counts as a
// formula. The empty test comes first because value[0] needs a character.
bool looksLikeFormula(const QString& value)
{
    static const QRegularExpression number(u"^[+-]?[0-9]+([.,][0-9]+)?$"_s);
    return !value.isEmpty()
        && (value[0] == u'=' || value[0] == u'+' || value[0] == u'-' || value[0] == u'@')
        && !number.match(value).hasMatch();
}

} // namespace

QString spreadsheetCsvField(const QString& stored)
{
    QString value = RtfReader::isRtfText(stored) ? notePlainText(stored) : stored;
    value.replace(QChar(u'\0'), QChar(0x2400)); // "␀": spreadsheet readers stop at a NUL
    // CR LF goes first; the other way round, one CR LF would become two line feeds.
    value.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n'); // a cell's line break
    // Done before the quoting, so that the apostrophe lands inside the quotes: =A1,B1 becomes
    // "'=A1,B1".
    if (looksLikeFormula(value))
        value.prepend(u'\'');
    static const QRegularExpression needsQuotes(u"[\",\\r\\n]|^\\s|\\s$"_s);
    if (!needsQuotes.match(value).hasMatch())
        return value;
    value.replace(u"\""_s, u"\"\""_s);
    return u'"' + value + u'"';
}

DumpStatus WriteTableAsSpreadsheetCsv(const Database& db, const QString& table, QIODevice& out)
{
    Statement query = db.prepare(dumpQuery(table));
    if (!query.isValid())
        return DumpStatus::QueryFailed;
    const int columns = query.columnCount();
    if (columns == 0)
        return DumpStatus::NoColumns;

    const auto line = [](const QStringList& values) {
        QStringList fields;
        for (const QString& value : values)
            fields << spreadsheetCsvField(value);
        return (fields.join(u',') + u"\r\n"_s).toUtf8();
    };
    QByteArray buffer = "\xEF\xBB\xBF" + line(query.columnNames());
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << query.text(i);
        buffer += line(values);
        if (buffer.size() >= FlushSize) {
            if (!writeAll(out, buffer))
                return DumpStatus::WriteFailed;
            buffer.clear();
        }
    }
    // The loop also ends when reading fails, so this check tells a broken read from the end of the
    // table.
    if (query.failed())
        return DumpStatus::QueryFailed;
    return writeAll(out, buffer) ? DumpStatus::Written : DumpStatus::WriteFailed;
}

} // namespace quorvex
