// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

struct sqlite3;

namespace quorvex {

// How a stored text or a search text reads as a number (an amount as parseMoney reads it in
// the user's locale: "7,50" in Germany, "$1,234.50" in Australia, "-3") or as a date
// ("dd/mm/yyyy", as its day number). Anything else, the empty text included, reads as
// neither and is compared as text.
std::optional<double> readNumber(const QString& text, const QLocale& locale = QLocale());
std::optional<qint64> readDay(const QString& text);

// The same readers on a SQLite connection, for the user's locale: number_of(text) and
// day_of(text), NULL for a text that does not read so.
bool installValueReaders(sqlite3* db);

// "number_of(<expression>)" and "day_of(<expression>)".
QString numberOfSql(const QString& expression);
QString dayOfSql(const QString& expression);

} // namespace quorvex
