// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/postcodes/PostcodeList.h"

#include "core/db/Database.h"
#include "core/text/ListCollation.h"

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Builds the search over the postcodes table, replaces the table's rows and counts them. An import
// deletes the old rows, inserts the new ones and commits inside a single transaction, so a return
// before the commit leaves the old list in place. The search is only built here, as SQL text with
// its values to bind; running it is up to the caller.
constexpr int ProgressEvery = 256;

QString nothingUsable()
{
    return u"There is no usable postcode line in the file; the postcode list is unchanged."_s;
}

QString likeColumn(const char* column)
{
    // The column name goes straight into the SQL and must be a fixed name, while the searched text
    // is bound to the placeholder.
    return QString::fromLatin1(column) + u" LIKE '%' || ? || '%'"_s;
}

} // namespace

SqlCommand postcodeSearchQuery(const QString& text, PostcodeField field)
{
    const QString select = u"SELECT postcode, suburb, state FROM postcodes WHERE "_s;
    const QString byPlace
        = u" ORDER BY "_s + collated(u"suburb"_s) + u", "_s + collated(u"state"_s);
    switch (field) {
    case PostcodeField::All:
        // Each of the three conditions has its own placeholder, so the same text is passed three
        // times.
        return {select + likeColumn("postcode") + u" OR "_s + likeColumn("suburb") + u" OR "_s
                + likeColumn("state"),
            {text, text, text}};
    case PostcodeField::Postcode:
        return {select + likeColumn("postcode") + byPlace, {text}};
    case PostcodeField::Suburb:
        return {select + likeColumn("suburb") + byPlace, {text}};
    case PostcodeField::State:
        return {select + likeColumn("state") + byPlace, {text}};
    }
    return {};
}

PostcodeImportResult importPostcodes(
    Database& db, const QList<PostcodeEntry>& entries, const PostcodeProgress& progress)
{
    PostcodeImportResult result;
    // Checked before the transaction starts, because an empty list would otherwise delete every
    // row and put nothing in its place.
    if (entries.isEmpty()) {
        result.error = nothingUsable();
        return result;
    }
    Transaction transaction(db);
    if (!transaction.isActive()) {
        result.error = db.lastError();
        return result;
    }
    if (!db.exec(u"CREATE TABLE IF NOT EXISTS postcodes(postcode TEXT, suburb TEXT, state TEXT)"_s)
        || !db.exec(u"DELETE FROM postcodes"_s)) {
        result.error = db.lastError();
        return result;
    }
    const QString insert = u"INSERT INTO postcodes(postcode, suburb, state) VALUES(?, ?, ?)"_s;
    const int total = int(entries.size());
    for (int i = 0; i < total; ++i) {
        const PostcodeEntry& entry = entries[i];
        if (db.exec(insert, {entry.postcode, entry.suburb, entry.state}))
            ++result.imported;
        else
            result.rejected << entry.postcode + u' ' + entry.suburb + u": "_s + db.lastError();
        // Reports every 256 rows and once at the end: 600 entries give calls at 256, 512 and 600.
        // Refused rows count as done.
        if (progress && ((i + 1) % ProgressEvery == 0 || i + 1 == total))
            progress(i + 1, total, entry);
    }
    if (result.imported == 0) {
        // With entries present and none imported, each one has left a message, so first() has
        // something to return.
        result.error = nothingUsable() + u' ' + result.rejected.first();
        return result; // rolled back: the old list stays
    }
    if (!transaction.commit()) {
        result.error = db.lastError();
        // A refused COMMIT leaves the transaction open: end it, keeping the old list.
        db.rollback();
        // The inserts were counted as they ran, but the rollback has undone them.
        result.imported = 0;
        return result;
    }
    result.ok = true;
    return result;
}

qsizetype postcodeCount(const Database& db)
{
    // Without the table the statement yields no row, and the count is 0.
    Statement count = db.prepare(u"SELECT count(*) FROM postcodes"_s);
    return count.next() ? count.text(0).toLongLong() : 0;
}

} // namespace quorvex
