// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lending/DueLoansWindow.h"

#include "core/app/AppContext.h"
#include "core/db/Database.h"
#include "core/lending/OpenLoans.h"
#include "core/text/Dates.h"
#include "gui/forms/FollowUpMail.h"
#include "gui/forms/LendingForm.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/RecordList.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/FormSlot.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Lists the open loans and lets the user open one in the lending form or write to its borrower.
// reload() reads the loans and puts what the actions need into the rows: visible texts, the record
// number, and three values under these roles on the Borrower cell. openSelected() and
// sendReminder() then work from the current row without reading the loan again, so a change to the
// columns or roles must be made on both sides. The loansChanged signal triggers reload(), which
// keeps the highlighted loan by its record number.
constexpr int ItemTypeRole = Qt::UserRole;
constexpr int LoaneeRole = Qt::UserRole + 1;
constexpr int LoanedOnRole = Qt::UserRole + 2;

const QColor OverdueColour(202, 9, 25);

// The clock of the lending list's rows, by how the loan stands today.
QIcon dueIcon(const OpenLoan& loan, const QDate& today)
{
    // The default is kept for a due date after today. An invalid date is ruled out first, because
    // QDate orders it before valid dates and it would get the overdue clock. With today the 10th,
    // the 9th is overdue, the 10th is due today and the 11th is not due.
    const char* name = "clock-notdue";
    if (!loan.due.isValid())
        name = "clock-nodate";
    else if (loan.due < today)
        name = "clock-overdue";
    else if (loan.due == today)
        name = "clock-duetoday";
    return QIcon(u":/icons/rows/%1.svg"_s.arg(QLatin1String(name)));
}

} // namespace

DueLoansWindow::DueLoansWindow(FormServices& services)
    : ToolWindow(services, WindowRole::Secondary, TitlePrefix() + u"  Due and overdue loans"_s,
        u"due-loans.html"_s)
{
    // In the order of Column, the record number last.
    m_list = makeRecordList(
        this, {{"Borrower", 190}, {"Item", 260}, {"Due date", 90}, {"Days overdue"}}, "Record");
    m_list->setObjectName(u"dueLoans"_s);
    m_list->header()->setStretchLastSection(true);
    m_summary = new QLabel(this);
    m_open = new QPushButton(commandIcon(u"document-properties"_s), u"Open loan"_s, this);
    m_open->setObjectName(u"openButton"_s);
    m_reminder = new QPushButton(commandIcon(u"mail-message-new"_s), u"Send reminder"_s, this);
    m_reminder->setObjectName(u"reminderButton"_s);
    auto* close = new QPushButton(commandIcon(u"system-log-out"_s), u"Close"_s, this);
    attachTip(m_list,
        u"The loans not yet returned, the earliest due date first. Overdue loans "
        "are shown in red; double-click a loan to open it."_s);
    attachTip(m_open, u"Open the highlighted loan in the lending form."_s);
    attachTip(m_reminder,
        u"Write a reminder to the borrower of the highlighted loan with your "
        "mail program; a copy is kept with the loan."_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_open);
    buttons->addWidget(m_reminder);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_list, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    body()->setFixedSize(680, 420);

    connect(m_open, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(m_reminder, &QPushButton::clicked, this, [this] { sendReminder(); });
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });
    // With this window as the receiver, Qt drops the connection when the window is destroyed.
    connect(&services.list, &ListAccess::loansChanged, this, &DueLoansWindow::reload);
    // Comes last because reload() uses the list, the summary and both buttons.
    reload();
}

void DueLoansWindow::reload()
{
    // Kept as text, since clear() deletes the items and a pointer to the current one would dangle.
    const QString highlighted
        = m_list->currentItem() ? m_list->currentItem()->text(Record) : QString();
    m_list->clear();
    const OpenLoansRead open = readOpenLoans(services().context.db);
    // The list is already empty here, so a failed read does not leave old loans on view as if they
    // were current.
    if (!open.ok) {
        services().status.SetStat(open.error, StatusKind::Error);
        m_summary->setText(u"The loans could not be read."_s);
        return;
    }
    const QDate today = services().context.today;
    for (const OpenLoan& loan : open.loans) {
        // Zero or less gives a blank cell below, and only a positive number is shown and coloured.
        const int late = daysOverdue(loan, today);
        auto* item = new QTreeWidgetItem(m_list,
            {loan.borrower, loan.itemName, loan.dueDate,
                late > 0 ? QString::number(late) : QString(), loan.record});
        item->setIcon(Borrower, dueIcon(loan, today));
        // These values have no column of their own; sendReminder() reads them back from the
        // Borrower cell under the same roles.
        item->setData(Borrower, ItemTypeRole, loan.itemType);
        item->setData(Borrower, LoaneeRole, loan.loaneeId);
        item->setData(Borrower, LoanedOnRole, loan.borrowedOn);
        item->setTextAlignment(DaysOverdue, Qt::AlignRight | Qt::AlignVCenter);
        if (late > 0)
            for (int column = Borrower; column <= DaysOverdue; ++column)
                item->setForeground(column, themedListText(OverdueColour, m_list));
        if (loan.record == highlighted)
            m_list->setCurrentItem(item);
    }
    // When the highlighted loan is gone, for example after its return, the first row takes over,
    // so the enabled buttons have a loan to act on.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    const int overdue = countOverdue(open.loans, today);
    // Each arg() fills the lowest marker left, so the order counts: 5 loans with 2 late read "5
    // loan(s) out, 2 overdue on" and the date.
    m_summary->setText(u"%1 loan(s) out, %2 overdue on %3."_s.arg(open.loans.size())
                           .arg(overdue)
                           .arg(formatDate(today)));
    const bool any = !open.loans.empty();
    m_open->setEnabled(any);
    m_reminder->setEnabled(any);
}

bool DueLoansWindow::openSelected()
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return false;
    FormState& form = services().context.form;
    // Tested before the edit fields are written, since they are shared state and may belong to the
    // form now open. That form is shown instead, and the result is false.
    if (form.formOpen) {
        showOpenForm(services());
        return false;
    }
    const QString record = item->text(Record);
    // Both fields must be set before openRecordForm(), which is not told the record in its
    // arguments.
    form.editRecord = record;
    // The row is asked of the lending table's list, because a row's position in this window says
    // nothing about its place there.
    form.editRow = services().list.rowOfRecordIn(TableId::Lending, record);
    return openRecordForm<LendingForm>(services(), FormAction::Edit) != nullptr;
}

bool DueLoansWindow::sendReminder()
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return false;
    Database& db = services().context.db;
    const QString borrower = item->text(Borrower);
    const BorrowerAddress found
        = findBorrowerAddress(db, borrower, item->data(Borrower, LoaneeRole).toString());
    if (!found.ok) {
        services().status.SetStat(found.error, StatusKind::Error);
        return false;
    }
    QString address;
    // A search can succeed without finding anyone. The address then stays empty and ends in the
    // same message as an entry without an e-mail address.
    if (!found.record.isEmpty()) {
        const TableInfo& addresses = tableInfo(TableId::Addresses);
        const RecordLoad loaded = loadRecord(db, addresses, found.record);
        address = loaded.values.value(addresses.columnIndex(u"email"_s));
    }
    if (address.isEmpty()) {
        services().status.SetStat(
            u"The address book has no e-mail address for "_s + borrower + u"."_s, StatusKind::Info);
        return false;
    }
    // The values are matched by position and nearly all are strings, so two swapped ones would
    // still compile. The order is address, item, borrower, loan date, due date, an empty text,
    // item type and record.
    return SendFollowUpEmail(services(),
        {address, item->text(Item), borrower, item->data(Borrower, LoanedOnRole).toString(),
            item->text(DueDate), QString(), item->data(Borrower, ItemTypeRole).toString(),
            item->text(Record)})
        .sent;
}

DueLoansWindow* ShowDueLoans(FormServices& services)
{
    // A hidden window is passed over and a new one is made, so an earlier window that is no longer
    // on screen is not brought back.
    for (DueLoansWindow* open : services.mainWindow->findChildren<DueLoansWindow*>())
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    auto* window = new DueLoansWindow(services);
    // Callers must expect null when the window was not shown.
    return window->showWindow() ? window : nullptr;
}

} // namespace quorvex
