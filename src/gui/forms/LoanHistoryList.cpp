// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/LoanHistoryList.h"

#include "core/db/Database.h"
#include "core/forms/LookupQueries.h"
#include "core/rtf/NoteText.h"
#include "gui/widgets/RecordList.h"

#include <QTreeWidget>

namespace quorvex {

using namespace Qt::StringLiterals;

// Makes the loan-history list for a form and fills it with the loans that a query finds by the
// item's name.
QTreeWidget* makeLoanHistoryList(QWidget* parent)
{
    QTreeWidget* list
        = makeRecordList(parent, {{"Person", 160}, {"Date", 90}, {"Comments", 240}}, "record");
    list->setObjectName(u"history"_s);
    return list;
}

// Rows are added to those already there, so a caller that fills the list again must empty it
// first.
bool fillLoanHistory(QTreeWidget* list, Database& db, const QString& itemName, QString& error)
{
    const SqlCommand loans = loanHistoryQuery(itemName);
    Statement st = db.prepare(loans.sql, loans.values);
    const QIcon icon(u":/icons/rows/lending.svg"_s);
    while (st.next()) {
        auto* item = new QTreeWidgetItem(
            list, {st.text(0), st.text(1), notePlainLine(st.text(2)), QString()});
        item->setIcon(0, icon);
    }
    // Rows read before a failure stay in the list when this returns false.
    if (st.failed() || !st.isValid()) {
        error = st.errorText();
        return false;
    }
    return true;
}

} // namespace quorvex
