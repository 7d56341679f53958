// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lending/LoanCalendar.h"

#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"
#include "core/files/WriteAll.h"
#include "core/ical/ICalendarText.h"

#include <QSaveFile>

namespace quorvex {

using namespace Qt::StringLiterals;

// All-day VEVENTs rather than VTODOs: every desktop calendar shows an event on its day in
// the month and week views, while to-dos are shown only in separate task lists, and some
// calendars drop them on import altogether. A due date is a day, so the event is all-day.

LoanCalendarResult writeLoanCalendar(QIODevice& device, const std::vector<OpenLoan>& loans,
    quint32 databaseIdentity, const QDateTime& stamp)
{
    // Turns open loans into calendar text and saves it to a file. exportLoanCalendar() reads the
    // loans before it opens the target, then hands a QSaveFile to writeLoanCalendar(), which
    // builds the whole calendar in memory and passes it to writeAll() in one call. Only the final
    // commit puts the new file in place. The counts gathered on the way feed
    // loanCalendarSummary().
    LoanCalendarResult result;
    QByteArray out;
    const auto line = [&out](const QString& text) { out += icalLine(text); };
    line(u"BEGIN:VCALENDAR"_s);
    line(u"VERSION:2.0"_s);
    line(u"PRODID:-//Quorvex//Loan calendar//EN"_s);
    line(u"CALSCALE:GREGORIAN"_s);
    line(u"X-WR-CALNAME:Loans due back"_s);
    const QString dtstamp = icalUtcDateTime(stamp);
    for (const OpenLoan& loan : loans) {
        if (!loan.due.isValid()) {
            ++result.undated;
            continue;
        }
        line(u"BEGIN:VEVENT"_s);
        line(u"UID:"_s + recordUid(databaseIdentity, RecordKind::Loan, loan.record.toLongLong()));
        line(u"DTSTAMP:"_s + dtstamp);
        line(u"DTSTART;VALUE=DATE:"_s + icalDate(loan.due));
        // DTEND is exclusive, so a loan due on 5 March 2009 runs from 20090305 to 20090306 and
        // fills just that one day.
        line(u"DTEND;VALUE=DATE:"_s + icalDate(loan.due.addDays(1)));
        // Both names go in with one arg() call, so a "%2" inside an item name is not taken for a
        // placeholder.
        line(u"SUMMARY:"_s + icalText(u"Return %1 (%2)"_s.arg(loan.itemName, loan.borrower)));
        QString description = loan.itemName + u" was lent to "_s + loan.borrower;
        if (!loan.borrowedOn.isEmpty())
            description += u" on "_s + loan.borrowedOn;
        line(u"DESCRIPTION:"_s
            + icalText(description + u" and is due back on "_s + loan.dueDate + u"."_s));
        line(u"TRANSP:TRANSPARENT"_s); // a reminder, not time taken
        line(u"END:VEVENT"_s);
        ++result.written;
    }
    line(u"END:VCALENDAR"_s);
    if (!writeAll(device, out)) {
        result.error = device.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

LoanCalendarResult exportLoanCalendar(Database& db, const QString& path, const QDateTime& stamp)
{
    LoanCalendarResult result;
    const OpenLoansRead read = readOpenLoans(db);
    if (!read.ok) {
        result.error = read.error;
        return result;
    }
    QSaveFile file(path);
    // Unbuffered, so a write error shows up while writing and not at a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    result = writeLoanCalendar(file, read.loans, ensureDatabaseIdentity(db), stamp);
    if (!result.ok) {
        // Marks the save as cancelled, so the partly written text cannot replace an earlier file.
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        // The writer had already set `ok`, but without the commit no new file is in place.
        result.ok = false;
        result.error = file.errorString();
    }
    return result;
}

QString loanCalendarSummary(const LoanCalendarResult& result, const QString& path)
{
    // The path goes in last, so percent signs in it are not replaced.
    QString summary = u"%1 loan(s) exported to %2"_s.arg(result.written).arg(path);
    if (result.undated > 0)
        summary += u"; %1 open loan(s) without a due date left out"_s.arg(result.undated);
    return summary;
}

} // namespace quorvex
