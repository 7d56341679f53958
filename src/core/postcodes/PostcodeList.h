// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"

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

// What an import did. On failure nothing has changed and `error` says why.
struct PostcodeImportResult
{
    bool ok = false;
    int imported = 0;
    QStringList rejected; // "postcode suburb: database error" of each row the database refused
    QString error;
};

// Called while importing with the rows done so far and the last one.
using PostcodeProgress = std::function<void(int done, int total, const PostcodeEntry& last)>;

// Replaces the whole postcode list with the entries, in one transaction (the table is created
// when the database has none). A row the database refuses is skipped and listed; no entries,
// no row stored, or a failure of the delete or the commit leave the old list as it was.
PostcodeImportResult importPostcodes(
    Database& db, const QList<PostcodeEntry>& entries, const PostcodeProgress& progress = {});

// The number of rows of the postcode list; 0 when the database has none.
qsizetype postcodeCount(const Database& db);

} // namespace quorvex
