// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace quorvex {

class Database;

// A loan that has not come back: no return date.
struct OpenLoan
{
    QString record;
    QString itemName;
    QString borrower;
    QString dueDate; // as stored, "dd/mm/yyyy" or empty
    QString borrowedOn;
    QString itemType;
    QString loaneeId;
    QDate due; // invalid when there is no due date or it cannot be read
};

struct OpenLoansRead
{
    bool ok = false;
    std::vector<OpenLoan> loans;
    QString error;
};

// The open loans, earliest due date first (dates compared as dates); loans without a
// readable due date come last, each group in record order.
OpenLoansRead readOpenLoans(Database& db);

// How many days past its due date a loan is on `today`; 0 when it is not overdue. Agrees
// with the status rule: overdue is a due date before today.
int daysOverdue(const OpenLoan& loan, const QDate& today);

// The number of overdue loans among `loans`.
int countOverdue(const std::vector<OpenLoan>& loans, const QDate& today);

} // namespace quorvex
