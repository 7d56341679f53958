// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvex {

// What one element of the book service's answer does to the book form.
struct BookEdit
{
    enum class Kind
    {
        LookupLabel, // the web-lookup label's words
        Title,
        Author,
        Published, // a date text "dd/MM/yyyy"
        Publisher,
        Pages,
        Binding,
        Category,
        AppendComment, // a line added after the comment's last line
        ReplaceComment, // the whole comment
    };
    Kind kind;
    QString value;

    bool operator==(const BookEdit&) const = default;
};

// The answer read: the edits in document order and the cover's address (empty when none).
// When `error` is set the answer is unusable and nothing is to be changed.
struct BookAnswer
{
    QList<BookEdit> edits;
    QString imageUrl;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Nesting past this depth makes an answer unusable.
constexpr int MaxBookAnswerDepth = 64;

// DecodeXML over a whole answer: every element below the root, in document order, acts by
// its name (Records, Title, Author, Year, Publisher, Price, Pages, Binding, Type, Image,
// Artist, Note); Records "0" ends the walk of its siblings. Text is what the XML declares
// (Latin-1 answers included); numeric character references left escaped are resolved.
BookAnswer readBookAnswer(const QByteArray& xml);

// The form's words for the service's binding codes; the empty text for an unknown code.
QString bindingWord(const QString& code);

// The comment line added for a "Year" element.
QString yearAccuracyLine();

} // namespace quorvex
