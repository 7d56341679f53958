// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace quorvex {

// The text rules of iCalendar (RFC 5545) that every writer of the format needs.

// A TEXT value: backslash, semicolon and comma escaped with a backslash, every line break
// (CRLF, LF or CR) written as "\n", and other control characters, which TEXT may not hold,
// left out.
QString icalText(const QString& value);

// One content line as it goes into the file: UTF-8, folded so that no line is longer than
// 75 octets (a fold is CRLF followed by one blank), never inside a UTF-8 sequence, and
// ended by CRLF.
QByteArray icalLine(const QString& line);

// A DATE value, "20090305".
QString icalDate(const QDate& date);
// A DATE-TIME in UTC, "20090305T101500Z".
QString icalUtcDateTime(const QDateTime& moment);

} // namespace quorvex
