// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/FollowUpMail.h"

#include "core/app/AppContext.h"
#include "core/text/Dates.h"
#include "gui/forms/ContactActions.h"
#include "gui/windows/FormServices.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Hands a loan reminder to the mail program, then stores a copy, and reports in SentReminder how
// far it got. A refused mail returns with both flags false; an unsaved loan or a failed store
// returns with sent true and kept false.
SentReminder SendFollowUpEmail(FormServices& services, const LoanReminder& reminder)
{
    SentReminder result;
    const QString body = followUpBody(
        reminder.borrower, reminder.loanedOn, reminder.type, reminder.item, reminder.dueDate);
    if (!RunEmailAddress(services, reminder.address, followUpSubject(reminder.item), body))
        return result;
    result.sent = true;
    // Only a saved loan keeps its reminders; a new one has no record to link them to.
    if (reminder.loanRecord.isEmpty()) {
        services.status.SetStat(u"The reminder was handed to your mail program but not kept: "
                                "save the loan first to keep its reminders."_s,
            StatusKind::Info);
        return result;
    }
    // Filled before storing, so the caller gets the copy's contents even when the store fails.
    result.email = {reminder.item, formatDate(QDate::currentDate()), reminder.loanedOn,
        reminder.dueDate, reminder.returnedOn, body, reminder.loanRecord};
    QString error;
    Database& db = services.context.db;
    if (!storeFollowUpEmail(db, result.email, error)) {
        services.status.SetStat(error, StatusKind::Error);
        return result;
    }
    result.kept = true;
    // Must directly follow the successful store: another insert on this database would replace the
    // last row id.
    result.record = db.lastInsertRowId();
    return result;
}

} // namespace quorvex
