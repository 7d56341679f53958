// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex {

// "Sunday" ... "Saturday", Sunday first.
QStringList DayNames();
// "January" ... "December".
QStringList MonthNames();

// A date as stored and shown everywhere: "dd/MM/yyyy" (05/03/2009). An invalid date gives
// the empty text.
QString formatDate(const QDate& date);
// The inverse of formatDate: exactly two digits, "/", two digits, "/", four digits, naming
// a real day. Anything else, the empty text included, gives an invalid QDate.
QDate parseDate(const QString& text);

// TodayDate: the start-up day as "dd/MM/yyyy".
QString TodayDate(const QDate& today);

// The 14-digit stamp "ddMMyyyyhhmmss" used inside generated names.
QString formatStamp(const QDateTime& moment);

// "Thursday, 5'Th March, 2009".
QString LongDate(const QDate& date);

// The characters every form window title begins with.
QString TitlePrefix();
// The main window's title for a day: prefix, product label and the long date.
QString SetDate(const QDate& today);

// A no-date picker's value as stored text: "dd/MM/yyyy", or the empty text for no date.
QString GetApiGadgetDate(const std::optional<QDate>& date);

// What a no-date picker shows for a stored text.
struct PickerDate
{
    enum class Kind
    {
        NoDate, // empty text: the picker shows no date
        Date, // the picker shows date
        Refused, // not a valid date: the picker keeps what it showed before
    };
    Kind kind = Kind::NoDate;
    QDate date; // valid only for Kind::Date
};
PickerDate SetApiGadgetDate(const QString& text);

} // namespace quorvex
