// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/lending/OpenLoans.h"

#include <QDateTime>
#include <QString>
#include <vector>

class QIODevice;

namespace quorvex {

class Database;

// The open loans as an iCalendar file (RFC 5545) that desktop calendars show on the due
// dates. Each loan with a due date is one all-day VEVENT; a loan without a due date has no
// day to be shown on and is left out.
struct LoanCalendarResult
{
    bool ok = false;
    int written = 0; // loans in the calendar
    int undated = 0; // open loans left out for want of a due date
    QString error;
};

// Writes the calendar of `loans` to `device`; `stamp` is the moment of the export (DTSTAMP).
// Each event's UID is the loan's record UID under the database identity: the same loan keeps
// it from one export to the next, and loans of two databases in one calendar stay apart.
LoanCalendarResult writeLoanCalendar(QIODevice& device, const std::vector<OpenLoan>& loans,
    quint32 databaseIdentity, const QDateTime& stamp);

// Reads the open loans and writes their calendar to `path` through a QSaveFile: a failure
// leaves any earlier file as it was.
LoanCalendarResult exportLoanCalendar(Database& db, const QString& path, const QDateTime& stamp);

// "3 loan(s) exported to FILE" with the undated ones named.
QString loanCalendarSummary(const LoanCalendarResult& result, const QString& path);

} // namespace quorvex
