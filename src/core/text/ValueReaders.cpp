// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/ValueReaders.h"

#include "core/text/Dates.h"
#include "core/text/Money.h"

#include <QDate>
#include <sqlite3.h>

namespace quorvex {

namespace {

// Makes stored texts usable as numbers and dates inside SQL. installValueReaders registers
// number_of and day_of on a connection; a call copies its argument into a QString, hands it to
// readNumber or readDay, and answers NULL when that reads nothing. numberOfSql and dayOfSql build
// the text of such calls, so a statement using them needs a connection on which the functions were
// installed first.
QString argumentText(sqlite3_value* value)
{
    // The text is asked for before its size: the first call converts the value to UTF-16, and the
    // byte count then belongs to that form.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    const int bytes = sqlite3_value_bytes16(value);
    return QString(reinterpret_cast<const QChar*>(text), qsizetype(bytes / int(sizeof(char16_t))));
}

void numberFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const std::optional<double> number = sqlite3_value_type(arguments[0]) == SQLITE_NULL
        ? std::nullopt
        : readNumber(
            argumentText(arguments[0]), *static_cast<const QLocale*>(sqlite3_user_data(context)));
    if (number)
        sqlite3_result_double(context, *number);
    else
        sqlite3_result_null(context);
}

void dayFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const std::optional<qint64> day = sqlite3_value_type(arguments[0]) == SQLITE_NULL
        ? std::nullopt
        : readDay(argumentText(arguments[0]));
    if (day)
        sqlite3_result_int64(context, *day);
    else
        sqlite3_result_null(context);
}

void deleteLocale(void* locale)
{
    delete static_cast<QLocale*>(locale);
}

} // namespace

std::optional<double> readNumber(const QString& text, const QLocale& locale)
{
    return parseMoney(text, locale);
}

std::optional<qint64> readDay(const QString& text)
{
    const QDate date = parseDate(text);
    return date.isValid() ? std::optional<qint64>(date.toJulianDay()) : std::nullopt;
}

bool installValueReaders(sqlite3* db)
{
    // Deterministic holds because number_of keeps the one locale made here for as long as it is
    // registered; deleteLocale frees it with the function.
    constexpr int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite releases the locale itself when the function cannot be made.
    return sqlite3_create_function_v2(db, "number_of", 1, flags, new QLocale(), &numberFunction,
               nullptr, nullptr, &deleteLocale)
        == SQLITE_OK
        && sqlite3_create_function_v2(
               db, "day_of", 1, flags, nullptr, &dayFunction, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

QString numberOfSql(const QString& expression)
{
    return QStringLiteral("number_of(") + expression + QLatin1Char(')');
}

QString dayOfSql(const QString& expression)
{
    return QStringLiteral("day_of(") + expression + QLatin1Char(')');
}

} // namespace quorvex
