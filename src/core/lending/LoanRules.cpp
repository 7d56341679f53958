// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lending/LoanRules.h"

#include "core/db/Database.h"
#include "core/lending/LoanStatus.h"
#include "core/text/Dates.h"
#include "core/text/ListCollation.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Works out a loan's status, matches borrower names to addresses, and reads or writes item states
// and follow-up e-mails. borrowerDisplayName() joins name parts with single blanks, and
// splitBorrowerName() takes such a text apart again for findBorrowerAddress(). The status tests
// run in a fixed order: a missing due date outweighs a return date, and a return date outweighs
// lateness. Functions that use the database hand back its message when a query fails.
QString loanStatusFor(const QString& dueDate, const QString& returnedOn, const QDate& today)
{
    if (dueDate.isEmpty())
        return LoanStatus::Available;
    if (!returnedOn.isEmpty())
        return LoanStatus::Returned;
    const QDate due = parseDate(dueDate);
    // The due day itself still counts as on loan: a loan due on 5 March turns overdue on 6 March.
    if (due.isValid() && due < today)
        return LoanStatus::OverDue;
    return LoanStatus::OnLoan;
}

// The comparison is exact and case-sensitive, so "Books" names no table.
std::optional<TableId> lentItemTable(const QString& type)
{
    if (type == u"books"_s)
        return TableId::Books;
    if (type == u"gadgets"_s)
        return TableId::Gadgets;
    if (type == u"inventory"_s)
        return TableId::Inventory;
    return std::nullopt;
}

QString lentItemWord(TableId table)
{
    switch (table) {
    case TableId::Books:
        return u"book"_s;
    case TableId::Gadgets:
        return u"gadget"_s;
    default:
        return u"inventory"_s;
    }
}

QString borrowerDisplayName(const QString& first, const QString& middle, const QString& last)
{
    if (first.isEmpty() || last.isEmpty())
        return {};
    if (middle.isEmpty())
        return first + u' ' + last;
    return first + u' ' + middle + u' ' + last;
}

std::optional<BorrowerName> splitBorrowerName(const QString& text)
{
    // Empty parts are kept by the split, so two blanks in a row between first and last name give
    // three parts with an empty middle one, and the text is refused.
    const QStringList parts = text.split(u' ');
    if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty())
        return BorrowerName{parts[0], {}, parts[1]};
    if (parts.size() == 3 && !parts[0].isEmpty() && !parts[1].isEmpty() && !parts[2].isEmpty())
        return BorrowerName{parts[0], parts[1], parts[2]};
    return std::nullopt;
}

// Addresses without a last name are still returned; borrowerDisplayName() gives the empty text for
// them. The record number settles the order of equal first names.
SqlCommand borrowerNamesQuery()
{
    return {u"SELECT first, middle, last FROM addresses WHERE first <> '' ORDER BY "_s
            + collated(u"first"_s) + u", record"_s,
        {}};
}

SqlCommand borrowerAddressesQuery(const BorrowerName& name)
{
    // Without a middle name the `middle` column is not tested, so "Ann Lee" also finds an address
    // stored as Ann Mary Lee.
    if (name.middle.isEmpty())
        return {u"SELECT record FROM addresses WHERE first=? AND last=? ORDER BY record"_s,
            {name.first, name.last}};
    return {u"SELECT record FROM addresses WHERE first=? AND middle=? AND last=? "
            "ORDER BY record"_s,
        {name.first, name.middle, name.last}};
}

BorrowerAddress findBorrowerAddress(Database& db, const QString& borrower, const QString& preferred)
{
    BorrowerAddress found;
    const std::optional<BorrowerName> name = splitBorrowerName(borrower);
    // A text that is no two- or three-part name is a normal outcome: `ok` with an empty record,
    // and no query is run.
    if (!name) {
        found.ok = true;
        return found;
    }
    const SqlCommand query = borrowerAddressesQuery(*name);
    Statement st = db.prepare(query.sql, query.values);
    while (st.next()) {
        // Each row replaces the one before until `preferred` is reached, which then stays. For
        // records 3, 5 and 8, preferred 5 gives 5, while preferred 9 or an empty one gives 8.
        if (found.record.isEmpty() || found.record != preferred)
            found.record = st.text(0);
    }
    if (st.failed() || !st.isValid()) {
        // A record found before the failure is dropped, so a failed result never carries an
        // address.
        found.error = st.errorText();
        found.record.clear();
        return found;
    }
    found.ok = true;
    return found;
}

SqlCommand borrowerOpenLoansQuery(const QString& borrower)
{
    return {u"SELECT itemname, borrowedon, note FROM lending WHERE returnedon='' AND borrower=? "
            "ORDER BY record"_s,
        {borrower}};
}

// `lendlink` holds the loan's record number, as storeFollowUpEmail() writes it.
SqlCommand followUpEmailsQuery(const QString& loanRecord)
{
    return {u"SELECT item, sent, loaned, due, returned, body, record FROM emails "
            "WHERE lendlink=? ORDER BY record"_s,
        {loanRecord}};
}

ItemLoanState readItemLoanState(Database& db, const LoanItem& item)
{
    ItemLoanState state;
    // The table name comes from the catalogue, never from data.
    const QString table = tableInfo(item.table).sqlName;
    Statement status = db.prepare(u"SELECT status FROM %1 WHERE record=?"_s.arg(table), {item.id});
    while (status.next())
        state.status = status.text(0);
    if (status.failed() || !status.isValid()) {
        state.error = status.errorText();
        return state;
    }
    // Only an item marked as out is looked up in `lending`; for other codes `openLoan` stays
    // empty.
    if (state.status == LoanStatus::OnLoan || state.status == LoanStatus::OverDue) {
        // Record numbers differ between tables only by chance, so the item type must match as well
        // as the id. The highest loan number is taken as the last loan.
        Statement loan = db.prepare(u"SELECT record FROM lending WHERE itemid=? AND itemtype=? "
                                    "ORDER BY record DESC LIMIT 1"_s,
            {item.id, table});
        if (loan.next())
            state.openLoan = loan.text(0);
        if (loan.failed() || !loan.isValid()) {
            state.error = loan.errorText();
            return state;
        }
    }
    state.ok = true;
    return state;
}

bool writeItemStatus(
    Database& db, TableId table, const QString& itemId, const QString& code, QString& error)
{
    // Only the catalogue's table name enters the SQL text; the code and the item number are bound,
    // in placeholder order.
    if (db.exec(u"UPDATE %1 SET status=? WHERE record=?"_s.arg(tableInfo(table).sqlName),
            {code, itemId}))
        return true;
    error = db.lastError();
    return false;
}

bool storeFollowUpEmail(Database& db, const FollowUpEmail& email, QString& error)
{
    // The values must keep the order of the column list, with the loan's record number last for
    // `lendlink`.
    if (db.exec(u"INSERT INTO emails(item, sent, loaned, due, returned, body, lendlink) "
                "VALUES(?, ?, ?, ?, ?, ?, ?)"_s,
            {email.item, email.sent, email.loaned, email.due, email.returned, email.body,
                email.loanRecord}))
        return true;
    error = db.lastError();
    return false;
}

QString followUpSubject(const QString& itemName)
{
    return u"Please return ("_s + itemName + u')';
}

QString followUpBody(const QString& borrower, const QString& loanedOn, const QString& type,
    const QString& itemName, const QString& dueDate)
{
    return u"Dear "_s + borrower + u","_s + u" On this date ("_s + loanedOn
        + u"), You borrowed the following item out of my ("_s + type + u") category called ("_s
        + itemName + u") and it was due back on ("_s + dueDate + u") as we had both agreed."_s
        + u" Would you please return it promptly?. It would be greatly appreciated."_s;
}

} // namespace quorvex
