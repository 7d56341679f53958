// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTreeWidget;
class QWidget;

namespace quorvex {

class Database;

// The loan-history page of the book, gadget and inventory forms: Person, Date, Comments and a
// hidden record column.
QTreeWidget* makeLoanHistoryList(QWidget* parent);

// Lists the loans of an item by its name (the match is on the name alone). False with the
// database's message when the query failed.
bool fillLoanHistory(QTreeWidget* list, Database& db, const QString& itemName, QString& error);

} // namespace quorvex
