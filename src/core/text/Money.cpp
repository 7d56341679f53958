// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/Money.h"

#include <QtNumeric>
#include <cmath>

namespace quorvex {

namespace {

// Digits with an optional sign, point and exponent; no group separators.
const QLocale& plainNumbers()
{
    // Built on first use and then shared. The C locale would otherwise read "1,234" as 1234;
    // refusing the comma lets parseMoney notice that a text is not plain and needs the locale's
    // marks replaced.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return plain;
}

bool isPlainNumber(const QString& text)
{
    bool ok = false;
    plainNumbers().toDouble(text, &ok);
    return ok;
}

} // namespace

QString formatMoney(double amount, const QLocale& locale)
{
    return locale.toCurrencyString(amount);
}

QString formatMoneyNumber(double amount, const QLocale& locale)
{
    return locale.toString(amount, 'f', 2);
}

QString moneySymbol(const QLocale& locale)
{
    return locale.currencySymbol(QLocale::CurrencySymbol);
}

std::optional<double> parseMoney(const QString& text, const QLocale& locale)
{
    QString number = text;
    for (const QString& symbol : {locale.currencySymbol(QLocale::CurrencySymbol),
             locale.currencySymbol(QLocale::CurrencyIsoCode), QStringLiteral("$")})
        if (!symbol.isEmpty())
            number.remove(symbol);
    // isSpace() covers no-break spaces too, which some locales put between groups of digits.
    number.removeIf([](QChar c) { return c.isSpace(); });
    bool negative = false;
    // "(1.50)" becomes "1.50" here and -1.5 at the end.
    if (number.startsWith(QLatin1Char('(')) && number.endsWith(QLatin1Char(')'))) {
        negative = true; // the accounting form of a negative amount
        number = number.mid(1, number.size() - 2);
    }
    if (number.isEmpty())
        return std::nullopt;

    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const bool localeMarkDiffers = decimal != QLatin1String(".");
    // With a decimal comma, "1.234,50" holds the mark and becomes "1234.50". "3.5" does not hold
    // it and is plain already, so it is left alone; dropping its point as a group separator would
    // give 35.
    if (!localeMarkDiffers || number.contains(decimal) || !isPlainNumber(number)) {
        // Group separators must go before the decimal mark becomes a point, or that point would be
        // removed with them where the separator is a point.
        if (!group.isEmpty() && group != decimal)
            number.remove(group);
        if (localeMarkDiffers)
            number.replace(decimal, QStringLiteral("."));
    }
    const QString minus = locale.negativeSign();
    if (minus != QLatin1String("-") && number.startsWith(minus))
        number.replace(0, minus.size(), QStringLiteral("-"));

    bool ok = false;
    const double value = plainNumbers().toDouble(number, &ok);
    // The conversion can accept texts such as "inf" and "nan", which are no amounts.
    if (!ok || !qIsFinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

qint64 moneyCents(double amount)
{
    // Rounds to the nearest cent, halves away from zero. 19.99 * 100.0 comes out just below 1999,
    // and cutting it off would lose a cent.
    return std::llround(amount * 100.0);
}

} // namespace quorvex
