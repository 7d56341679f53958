// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

// One labelled value of a printed record.
struct PrintedField
{
    QString label;
    QString value;
};

// A group of fields under a heading (a page of a form).
struct PrintedSection
{
    QString heading;
    std::vector<PrintedField> fields;
};

// A stored note (RTF or plain text) under its heading.
struct PrintedNote
{
    QString heading;
    QString stored;
};

// A record to put on paper: its title, its picture, its fields in groups, its notes as
// formatted text and a list of further lines (the names of linked documents ...).
struct PrintedRecord
{
    QString title;
    QString picturePath; // the picture's file; empty when the record names none
    QString pictureName; // as stored, to say which picture could not be shown
    std::vector<PrintedSection> sections;
    std::vector<PrintedNote> notes;
    QString listHeading;
    QStringList listLines;
};

// The file of a picture a record names in a picture folder; empty for no name or a name
// that is not a bare file name (it cannot be one of the folder's pictures).
QString recordPicturePath(const QString& folder, const QString& storedName);

// A PDF file name made from a printout's title: characters file systems or other programs
// refuse become "_", and it is never empty nor longer than 80 characters before ".pdf".
QString pdfFileName(const QString& title);

} // namespace quorvex
