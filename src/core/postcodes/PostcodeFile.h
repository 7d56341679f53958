// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/postcodes/PostcodeList.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvex {

// Far above any real list (the whole of Australia is about 3 MB with many extra columns).
inline constexpr qint64 MaxPostcodeFileBytes = 64 * 1024 * 1024;

// What a postcode file holds.
struct PostcodeFile
{
    QList<PostcodeEntry> entries; // the usable lines, in file order
    QList<int> unusable; // numbers (from 1) of the lines without a usable postcode
    bool heading = false; // the first line named the columns
    QString error; // the file was not read or is no text; then there are no entries
};

// Reads a postcode list. Each line is decoded on its own (UTF-8, else Windows-1252; a file
// with a UTF-16 byte order mark is UTF-16); line ends are LF, CRLF or CR; fields are separated
// by commas, or by tabs when the first line holds tabs and no more commas.
// A first line naming a postcode column and a suburb column ("locality" and "place" count as
// suburb; "state" optional) is a heading: the columns are then taken by name, in any order
// and among any others, from CSV fields that may be quoted ("a, b" and "" inside quotes).
// Without a heading the fields are postcode, suburb and state in that order, every double
// quote removed. Fields are trimmed; a line whose postcode is not 3 to 10 letters and digits
// is unusable; blank lines are passed over.
PostcodeFile parsePostcodeFile(const QByteArray& bytes);

// The same from a file: regular files of at most MaxPostcodeFileBytes only.
PostcodeFile readPostcodeFile(const QString& path);

// Whether a text is a postcode: 3 to 10 ASCII letters and digits.
bool isUsablePostcode(const QString& postcode);

// The question asked before a list is replaced by a much shorter one:
// "Replace 18 275 postcodes with 12?"
QString replacePostcodesQuestion(qsizetype current, qsizetype incoming);

// Whether replacing `current` rows by `incoming` ones shrinks the list by more than half.
bool shrinksByMoreThanHalf(qsizetype current, qsizetype incoming);

} // namespace quorvex
