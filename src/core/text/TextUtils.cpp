// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/TextUtils.h"

#include "core/text/Money.h"

#include <algorithm>
#include <array>

namespace quorvex {

namespace {

// Upper case of the character (or surrogate pair) starting at index, written in place.
// Single-character mappings only, so the length and the caret position stay valid.
void upperAt(QString& text, qsizetype index)
{
    const QChar c = text.at(index);
    // A pair is rewritten only when its upper case is a pair as well, which keeps the length. A
    // high surrogate without its partner is handled below like a single character.
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, text.at(index + 1)));
        if (QChar::requiresSurrogates(upper)) {
            text[index] = QChar(QChar::highSurrogate(upper));
            text[index + 1] = QChar(QChar::lowSurrogate(upper));
        }
        return;
    }
    text[index] = c.toUpper();
}

int clampCaret(int caret, qsizetype size)
{
    return std::clamp(caret, 0, int(size));
}

} // namespace

QString RepQuote(const QString& text)
{
    // "O'Brien" becomes "O''Brien", the form a quote takes inside an SQL text literal.
    QString result = text;
    return result.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString KillQuote(const QString& text)
{
    // Undoes RepQuote: pairs are taken from the left, so four quotes become two, and a single
    // quote stays.
    QString result = text;
    return result.replace(QLatin1String("''"), QLatin1String("'"));
}

QString StringMixedCase(const QString& text, QChar delimiter)
{
    // The delimiter put in front lets the first word match like the others, and mid(1) takes it
    // off again: "JOHN SMITH" goes through " john smith" and " John Smith" to "John Smith". The
    // loop raises only a to z, so a word that starts with an accented letter stays in lower case.
    QString s = delimiter + text.toLower();
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        const QChar lower(letter);
        s.replace(QString(delimiter) + lower, QString(delimiter) + lower.toUpper());
    }
    return s.mid(1);
}

EditResult MixedStringCase(const QString& text, int caret, bool hasSelection)
{
    // With a selection the text and caret go back untouched.
    if (text.isEmpty() || hasSelection)
        return {text, caret};
    QString recased = text;
    upperAt(recased, 0);
    for (qsizetype i = 1; i < recased.size(); ++i) {
        // Only a blank starts a new word, so "anne-marie" becomes "Anne-marie". Other letters keep
        // their case, unlike in StringMixedCase: "mcDonald" gives "McDonald".
        if (recased.at(i - 1) == QLatin1Char(' '))
            upperAt(recased, i);
    }
    // Recasing keeps the length, so the caret needs no shift, only a limit in case it came in
    // outside the text.
    return {recased, clampCaret(caret, recased.size())};
}

EditResult StringFirstUpper(const QString& text, int caret, bool hasSelection)
{
    if (text.isEmpty() || hasSelection)
        return {text, caret};
    QString recased = text;
    upperAt(recased, 0);
    return {recased, clampCaret(caret, recased.size())};
}

EditResult MixedComboCase(const QString& text, int caret, bool hasSelection)
{
    return MixedStringCase(text, caret, hasSelection);
}

QString allowedCharacters(AllowedChars set)
{
    switch (set) {
    case AllowedChars::Phone:
        return QStringLiteral("()-0123456789");
    case AllowedChars::Money: {
        // The locale's decimal mark too, so "2,10" can be typed where that is the usage.
        const QString mark = QLocale().decimalPoint();
        return QStringLiteral("$0123456789.") + (mark == QLatin1String(".") ? QString() : mark);
    }
    case AllowedChars::UpperAlnum:
        return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case AllowedChars::Alnum:
        return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    }
    return {};
}

EditResult AllowOnly(const QString& text, int caret, AllowedChars set)
{
    const QString allowed = allowedCharacters(set);
    const int oldCaret = clampCaret(caret, text.size());
    QString kept;
    kept.reserve(text.size());
    int newCaret = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The match is case-sensitive: with UpperAlnum a lower-case letter is dropped, not raised.
        if (!allowed.contains(text.at(i)))
            continue;
        kept.append(text.at(i));
        // The new caret is the number of kept characters that stood before the old one. For "12a3"
        // with the caret at 3 and the phone set, the text becomes "123" and the caret 2, still in
        // front of the 3.
        if (i < oldCaret)
            ++newCaret;
    }
    return {kept, newCaret};
}

QString AllowOnly(const QString& text, AllowedChars set)
{
    return AllowOnly(text, int(text.size()), set).text;
}

QString ByteCalc(qint64 count, int decimals)
{
    static const std::array<QLatin1String, 7> units
        = {QLatin1String("Byte"), QLatin1String("KB"), QLatin1String("MB"), QLatin1String("GB"),
            QLatin1String("TB"), QLatin1String("PB"), QLatin1String("EB")};
    int k = 0;
    qint64 divisor = 1;
    // Whole-number steps, so exactly 1024^k bytes already counts as the larger unit.
    while (k + 1 < int(units.size()) && count / 1024 >= divisor) {
        // With 1536 bytes, 1536 / 1024 = 1 reaches the divisor 1, so the unit becomes KB; 1 does
        // not reach 1024, and the loop ends with 1.5 KB. The list of units stops the divisor at
        // 1024^6, which still fits a qint64. A negative count stays in bytes.
        divisor *= 1024;
        ++k;
    }
    const double value = double(count) / double(divisor);
    // Only the units at odd positions, KB, GB and PB, show decimals; the others are rounded to a
    // whole number, so 2202010 bytes read "2 MB".
    const int shown = (k % 2 == 1) ? std::max(decimals, 0) : 0;
    return QString::number(value, 'f', shown) + QLatin1Char(' ') + units[std::size_t(k)];
}

QString GetCurrency(const QString& amount, const QLocale& locale)
{
    // A blank amount gives the bare currency symbol instead of a zero amount.
    if (amount.trimmed().isEmpty())
        return moneySymbol(locale);
    const std::optional<double> value = parseMoney(amount, locale);
    // Text that cannot be read as an amount comes back as it was, so that nothing typed is lost.
    return value ? formatMoney(*value, locale) : amount;
}

QString GetCurrency(const QString& amount)
{
    return GetCurrency(amount, QLocale());
}

QString AddDateSuffix(const QString& day)
{
    // The whole day is compared, not its last digit, so 11, 12 and 13 fall through to "'Th". The
    // day must come without a leading zero, as LongDate passes it; "01" would not match here.
    if (day == QLatin1String("1") || day == QLatin1String("21") || day == QLatin1String("31"))
        return day + QLatin1String("'St");
    if (day == QLatin1String("2") || day == QLatin1String("22"))
        return day + QLatin1String("'Nd");
    if (day == QLatin1String("3") || day == QLatin1String("23"))
        return day + QLatin1String("'Rd");
    return day + QLatin1String("'Th");
}

} // namespace quorvex
