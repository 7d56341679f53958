// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lending/OpenLoans.h"

#include "core/db/Database.h"
#include "core/text/Dates.h"

#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

// Lists the loans without a return date in due-date order and works out how late they are.
// readOpenLoans copies each row's text, then parses the due date once into the loan, so the sort
// and the overdue functions compare dates rather than text. countOverdue asks daysOverdue about
// each loan, so the two cannot disagree.
OpenLoansRead readOpenLoans(Database& db)
{
    OpenLoansRead read;
    Statement st
        = db.prepare(u"SELECT record, itemname, borrower, duedate, borrowedon, itemtype, loaneeid "
                     "FROM lending WHERE coalesce(returnedon, '') = '' ORDER BY record"_s);
    while (st.next()) {
        OpenLoan loan{
            st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6), {}};
        loan.due = parseDate(loan.dueDate);
        read.loans.push_back(std::move(loan));
    }
    // The loop also stops on a database error, so the statement is checked afterwards; rows
    // already read are dropped rather than passed off as the full list.
    if (st.failed() || !st.isValid()) {
        read.error = st.errorText();
        read.loans.clear();
        return read;
    }
    // Stable: loans due on the same day, and the undated ones, stay in record order.
    std::stable_sort(
        read.loans.begin(), read.loans.end(), [](const OpenLoan& a, const OpenLoan& b) {
            // Exactly one of the two has a date here, and that one goes first.
            if (a.due.isValid() != b.due.isValid())
                return a.due.isValid();
            return a.due.isValid() && a.due < b.due;
        });
    read.ok = true;
    return read;
}

int daysOverdue(const OpenLoan& loan, const QDate& today)
{
    // A loan due today is not late; one due on the 1st gives 3 on the 4th.
    if (!loan.due.isValid() || !(loan.due < today))
        return 0;
    return int(loan.due.daysTo(today));
}

int countOverdue(const std::vector<OpenLoan>& loans, const QDate& today)
{
    return int(std::count_if(loans.begin(), loans.end(),
        [&today](const OpenLoan& loan) { return daysOverdue(loan, today) > 0; }));
}

} // namespace quorvex
