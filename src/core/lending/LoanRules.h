// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/forms/RecordSql.h"

#include <QDate>
#include <QString>
#include <optional>

namespace quorvex {

class Database;

// The item a loan is started for: its table, record number and name.
struct LoanItem
{
    TableId table = TableId::Books;
    QString id;
    QString name;
};

// The status code of a loan from its due and return dates, read as dates and compared with
// `today`: no due date is "Available", a return date "Returned", a due date before today
// "OverDue", any other "On Loan". A due date that cannot be read is never overdue.
QString loanStatusFor(const QString& dueDate, const QString& returnedOn, const QDate& today);

// The table a loan's "Type" names, only for books, gadgets and inventory.
std::optional<TableId> lentItemTable(const QString& type);
// The word the lent-item view's title uses for a table: "book", "gadget", "inventory".
QString lentItemWord(TableId table);

// A borrower as "Loaned to" lists an address: "first middle last", "first last" without a
// middle name, nothing (empty) without a first or a last name.
QString borrowerDisplayName(const QString& first, const QString& middle, const QString& last);

// The parts of a "Loaned to" text: one blank gives first and last, two give first, middle
// and last; any other count or an empty part gives nothing.
struct BorrowerName
{
    QString first;
    QString middle;
    QString last;
};
std::optional<BorrowerName> splitBorrowerName(const QString& text);

// The addresses "Loaned to" offers: first, middle and last, ordered by first name.
SqlCommand borrowerNamesQuery();
// The record numbers of the addresses of a name, in record order.
SqlCommand borrowerAddressesQuery(const BorrowerName& name);
// The address a "Loaned to" name stands for: among the addresses of that name the one
// numbered `preferred` when it is one of them (a loan keeps its own borrower among
// namesakes), otherwise the last. An empty record when the name cannot be looked up or no
// address has it; `ok` false with the database's message when the query failed.
struct BorrowerAddress
{
    bool ok = false;
    QString record;
    QString error;
};
BorrowerAddress findBorrowerAddress(
    Database& db, const QString& borrower, const QString& preferred);

// The borrower's open loans: item name, loan date and note.
SqlCommand borrowerOpenLoansQuery(const QString& borrower);
// The follow-up e-mails of a loan: item, sent, loaned, due, returned, body and record.
SqlCommand followUpEmailsQuery(const QString& loanRecord);

// What reading an item's loan state came to.
struct ItemLoanState
{
    bool ok = false;
    QString status; // the item's status code (the last row's)
    QString openLoan; // its last loan's record number, "" when no loan names it
    QString error;
};
// The item's status code and, when it says the item is out, its last loan.
ItemLoanState readItemLoanState(Database& db, const LoanItem& item);

// Writes a status code into a lent item's record. False with the database's message.
bool writeItemStatus(
    Database& db, TableId table, const QString& itemId, const QString& code, QString& error);

// Stores one follow-up e-mail of a loan; false with the database's message.
struct FollowUpEmail
{
    QString item;
    QString sent;
    QString loaned;
    QString due;
    QString returned;
    QString body;
    QString loanRecord;
};
bool storeFollowUpEmail(Database& db, const FollowUpEmail& email, QString& error);

// The reminder's subject and one-line body for a loan.
QString followUpSubject(const QString& itemName);
QString followUpBody(const QString& borrower, const QString& loanedOn, const QString& type,
    const QString& itemName, const QString& dueDate);

} // namespace quorvex
