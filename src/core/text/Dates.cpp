// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/Dates.h"

#include "core/text/TextUtils.h"

namespace quorvex {

namespace {

// Writes calendar days as the texts the program stores, shows and puts in window titles, and reads
// the stored form back. The numbers are padded by hand instead of by a locale, so for years of up
// to four digits formatDate and parseDate undo each other under any user settings. The picker
// functions wrap that pair and add the case of no date, while the window title builds on the long
// date. Nothing here keeps state or asks for the current day; callers pass it in.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The value of count ASCII digits at from, or -1 when any of them is not a digit.
int digitsAt(const QString& text, qsizetype from, qsizetype count)
{
    // The caller makes sure that the whole range lies inside the text. Only ASCII digits count,
    // where QChar::isDigit() would also take those of other scripts.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QStringList DayNames()
{
    return {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
        QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
        QStringLiteral("Saturday")};
}

QStringList MonthNames()
{
    return {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
        QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
}

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/')
        + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString& text)
{
    // Checking the length first keeps every position read here and below inside the text.
    if (text.size() != 10 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return {};
    const int day = digitsAt(text, 0, 2);
    const int month = digitsAt(text, 3, 2);
    const int year = digitsAt(text, 6, 4);
    // Year 0 is refused with the non-digits, as QDate has no such year; day 00 or month 00 gets
    // through to QDate, which finds it invalid.
    if (day < 0 || month < 0 || year <= 0)
        return {};
    return QDate(year, month, day); // invalid when the day does not exist
}

QString TodayDate(const QDate& today)
{
    return formatDate(today);
}

QString formatStamp(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    if (!date.isValid() || !time.isValid())
        return {};
    // 5 March 2009 at 14:07:09 gives "05032009140709". With the day in front, stamps do not sort
    // by time.
    return twoDigits(date.day()) + twoDigits(date.month())
        + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + twoDigits(time.hour())
        + twoDigits(time.minute()) + twoDigits(time.second());
}

QString LongDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7; the name list starts on Sunday.
    const QString weekday = DayNames().at(date.dayOfWeek() % 7);
    // Months count from 1 and the list from 0; the validity check above keeps the index in range.
    const QString month = MonthNames().at(date.month() - 1);
    return weekday + QLatin1String(", ") + AddDateSuffix(QString::number(date.day()))
        + QLatin1Char(' ') + month + QLatin1String(", ") + QString::number(date.year());
}

QString TitlePrefix()
{
    return QString::fromUtf8("<°)))o><²³");
}

QString SetDate(const QDate& today)
{
    return TitlePrefix() + QLatin1String("  Yalvorn Quorvex v1.11.0 ") + LongDate(today);
}

QString GetApiGadgetDate(const std::optional<QDate>& date)
{
    if (!date || !date->isValid())
        return {};
    return formatDate(*date);
}

PickerDate SetApiGadgetDate(const QString& text)
{
    // The empty text has to be caught before parseDate, which would call it invalid and so turn
    // "no date" into a refusal.
    if (text.isEmpty())
        return {PickerDate::Kind::NoDate, {}};
    const QDate date = parseDate(text);
    if (!date.isValid())
        return {PickerDate::Kind::Refused, {}};
    return {PickerDate::Kind::Date, date};
}

} // namespace quorvex
