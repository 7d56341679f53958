// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace quorvex {

// The text of an edit field after a rule ran, with where its caret goes.
struct EditResult
{
    QString text;
    int caret = 0;

    friend bool operator==(const EditResult&, const EditResult&) = default;
};

// Doubles every single quote, for a value placed inside an SQL text literal.
QString RepQuote(const QString& text);
// Turns every pair of single quotes back into one, left to right without overlap.
QString KillQuote(const QString& text);

// The text in lower case with the first letter and every letter a-z that follows the
// delimiter in upper case ("NEW SOUTH WALES" -> "New South Wales").
QString StringMixedCase(const QString& text, QChar delimiter = QLatin1Char(' '));

// Recasing of fields as the user types. caret is the typing position (the end of the
// selection); while hasSelection is true nothing changes. The caret is kept.
// First character and every character after a space in upper case, the rest unchanged.
EditResult MixedStringCase(const QString& text, int caret, bool hasSelection);
// First character in upper case, the rest unchanged.
EditResult StringFirstUpper(const QString& text, int caret, bool hasSelection);
// The rule of MixedStringCase for the edit part of a combo box.
EditResult MixedComboCase(const QString& text, int caret, bool hasSelection);

// The character sets of filtered fields.
enum class AllowedChars
{
    Phone = 1, // "()-0123456789"
    Money = 2, // "$0123456789." and the user's decimal mark
    UpperAlnum = 3, // digits and A-Z
    Alnum = 4, // digits, A-Z and a-z (postcodes)
};

QString allowedCharacters(AllowedChars set);
// Removes every character outside the set; the caret moves left by the characters removed
// before it.
EditResult AllowOnly(const QString& text, int caret, AllowedChars set);
QString AllowOnly(const QString& text, AllowedChars set);

// A byte count with its unit ("500 Byte", "1.50 KB", "3 MB"). The unit is the largest power
// of 1024 not above count; decimals are shown for KB, GB and PB only.
QString ByteCalc(qint64 count, int decimals);

// An amount (a plain number such as "12.5", or money as parseMoney reads it) formatted as
// money in the locale's currency format, whole however long. The empty (or blank) amount
// gives the locale's currency symbol alone; a text that is not an amount comes back
// unchanged.
QString GetCurrency(const QString& amount, const QLocale& locale);
QString GetCurrency(const QString& amount); // in the user's locale (QLocale())

// A day number as text with its ordinal suffix: "1'St", "22'Nd", "3'Rd", "11'Th".
QString AddDateSuffix(const QString& day);

} // namespace quorvex
