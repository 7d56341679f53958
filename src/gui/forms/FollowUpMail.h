// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/lending/LoanRules.h"

#include <QString>

namespace quorvex {

struct FormServices;

// What a reminder about one loan is written from.
struct LoanReminder
{
    QString address; // the borrower's e-mail address
    QString item;
    QString borrower;
    QString loanedOn;
    QString dueDate;
    QString returnedOn;
    QString type; // the lent item's table
    QString loanRecord; // empty for a loan not saved yet
};

struct SentReminder
{
    bool sent = false; // the mail program took it
    bool kept = false; // and its copy was stored with the loan
    FollowUpEmail email;
    QString record; // the stored copy's record number
};

// SelectEmailRunMode("Lending") and SaveFollowUpEmail: hands the reminder to the mail
// program through RunEmailAddress and keeps a copy linked to the loan, only when the
// program took it. A loan not saved yet keeps no copy, and the status bar says so.
SentReminder SendFollowUpEmail(FormServices& services, const LoanReminder& reminder);

} // namespace quorvex
