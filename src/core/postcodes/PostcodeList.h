#pragma once

#include "forms/RecordSql.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace quorvex {

class Database;

// One row of the postcode list.
struct PostcodeEntry
{
    QString postcode;
    QString suburb;
    QString state;

    bool operator==(const PostcodeEntry&) const = default;
};

// The fields the postcode lookup can search, in the order of its field selector.
enum class PostcodeField
{
    All,
    Postcode,
    Suburb,
    State,
};

// The postcodes holding the text in the chosen field ("%" and "_" keep their LIKE meaning).
// "All fields" comes in table order, one field ordered by suburb and state.
SqlCommand postcodeSearchQuery(const QString& text, PostcodeField field);

// One line of a postcode file: postcode, suburb and state separated by commas, every double
// quote removed; missing fields are empty, fields past the third ignored.
PostcodeEntry parsePostcodeLine(const QString& line);

// The lines of a postcode file's bytes: UTF-8 (a leading BOM skipped), else Latin-1; line ends
// LF or CRLF; a final line end adds no line. Bytes holding NUL are no text file: `error` says so.
struct PostcodeFileText
{
    QStringList lines;
    QString error;
};
PostcodeFileText decodePostcodeFile(const QByteArray& bytes);

// What an import did. On failure nothing has changed and `error` says why.
struct PostcodeImportResult
{
    bool ok = false;
    int imported = 0;
    QStringList rejected; // "line N: database error" of each line the database refused
    QString error;
};

// Called while importing with the rows done so far and the last one.
using PostcodeProgress = std::function<void(int done, int total, const PostcodeEntry& last)>;

// Replaces the whole postcode list with the lines, in one transaction (the table is created
// when the database has none). A line the database refuses is skipped and listed; a failure of
// the delete or the commit rolls everything back, leaving the old list as it was.
PostcodeImportResult importPostcodes(
    Database& db, const QStringList& lines, const PostcodeProgress& progress = {});

} // namespace quorvex
