/*
 * Decodes a postcode file, replaces the postcodes table with its lines and builds the lookup's
 * queries. decodePostcodeFile turns bytes into lines, and importPostcodes passes each line through
 * parsePostcodeLine and inserts it, within one transaction. Searching is separate:
 * postcodeSearchQuery only returns SQL and its values for the caller to run.
 */
#include "postcodes/PostcodeList.h"

#include "db/Database.h"

#include <QStringDecoder>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int ProgressEvery = 256;

// The column name goes into the SQL as it stands, so pass literals only; the searched text is
// bound to the "?".
QString likeColumn(const char* column)
{
    return QString::fromLatin1(column) + u" LIKE '%' || ? || '%'"_s;
}

} // namespace

SqlCommand postcodeSearchQuery(const QString& text, PostcodeField field)
{
    const QString select = u"SELECT postcode, suburb, state FROM postcodes WHERE "_s;
    switch (field) {
    case PostcodeField::All:
        // Three placeholders, hence the text three times.
        return {select + likeColumn("postcode") + u" OR "_s + likeColumn("suburb") + u" OR "_s
                + likeColumn("state"),
            {text, text, text}};
    case PostcodeField::Postcode:
        return {select + likeColumn("postcode") + u" ORDER BY suburb,state"_s, {text}};
    case PostcodeField::Suburb:
        return {select + likeColumn("suburb") + u" ORDER BY suburb,state"_s, {text}};
    case PostcodeField::State:
        return {select + likeColumn("state") + u" ORDER BY suburb,state"_s, {text}};
    }
    return {};
}

PostcodeEntry parsePostcodeLine(const QString& line)
{
    QString unquoted = line;
    unquoted.remove(u'"');
    // fields.value() gives an empty string past the end, so a line holding just "2000" yields a
    // postcode with empty suburb and state.
    const QStringList fields = unquoted.split(u',');
    return {fields.value(0), fields.value(1), fields.value(2)};
}

PostcodeFileText decodePostcodeFile(const QByteArray& bytes)
{
    PostcodeFileText file;
    if (bytes.contains('\0')) {
        file.error = u"The postcode file is not a text file (it holds NUL bytes)."_s;
        return file;
    }
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless makes a character cut off at the end of the file count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    // One invalid sequence makes the whole file Latin-1, so the two encodings are never mixed.
    if (utf8.hasError())
        text = QString::fromLatin1(view);
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty())
        return file;
    if (text.endsWith(u'\n'))
        text.chop(1);
    file.lines = text.split(u'\n');
    for (QString& line : file.lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return file;
}

PostcodeImportResult importPostcodes(
    Database& db, const QStringList& lines, const PostcodeProgress& progress)
{
    PostcodeImportResult result;
    Transaction transaction(db);
    if (!transaction.isActive()) {
        result.error = db.lastError();
        return result;
    }
    // The delete belongs inside the transaction, so that the old rows can come back if the commit
    // fails.
    if (!db.exec(u"CREATE TABLE IF NOT EXISTS postcodes(postcode TEXT, suburb TEXT, state TEXT)"_s)
        || !db.exec(u"DELETE FROM postcodes"_s)) {
        result.error = db.lastError();
        return result;
    }
    const QString insert = u"INSERT INTO postcodes(postcode, suburb, state) VALUES(?, ?, ?)"_s;
    const int total = int(lines.size());
    for (int i = 0; i < total; ++i) {
        const PostcodeEntry entry = parsePostcodeLine(lines[i]);
        if (db.exec(insert, {entry.postcode, entry.suburb, entry.state}))
            ++result.imported;
        else
            result.rejected << u"line %1: %2"_s.arg(i + 1).arg(db.lastError());
        // Reports every 256 lines and at the end: 600 lines give calls at 256, 512 and 600.
        // Rejected lines count as done.
        if (progress && ((i + 1) % ProgressEvery == 0 || i + 1 == total))
            progress(i + 1, total, entry);
    }
    if (!transaction.commit()) {
        result.error = db.lastError();
        // A refused COMMIT leaves the transaction open: end it, keeping the old list.
        db.rollback();
        // The rows counted so far were rolled back.
        result.imported = 0;
        return result;
    }
    // Also reached when lines were rejected, so callers should look at rejected too.
    result.ok = true;
    return result;
}

} // namespace quorvex
