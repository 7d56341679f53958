// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace quorvex {

// Money in the user's locale: one way to write an amount and its inverse. Every money field,
// price cell and total goes through these, so what is written can be read back.

// The amount in the locale's currency format ("$1,234.50", "1.234,50 €").
QString formatMoney(double amount, const QLocale& locale = QLocale());
// The amount with the locale's decimal mark and two decimals, without currency symbol, for
// a total shown after the symbol's own label.
QString formatMoneyNumber(double amount, const QLocale& locale = QLocale());
// The locale's currency symbol ("$", "€", "kr").
QString moneySymbol(const QLocale& locale = QLocale());

// Reads an amount as typed or as formatMoney wrote it: currency symbols ("$" whatever the
// locale) and blanks are dropped, and so are the locale's group separators; the locale's
// decimal mark is the decimal point. Where the locale's mark is not "." and the text does
// not hold it, a plain "3.5" still reads as three and a half, since the money fields take a
// point. Empty or unreadable text gives no amount.
std::optional<double> parseMoney(const QString& text, const QLocale& locale = QLocale());

// An amount in whole cents, for sums without floating-point drift.
qint64 moneyCents(double amount);

} // namespace quorvex
