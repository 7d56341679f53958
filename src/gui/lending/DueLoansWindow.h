// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/windows/ToolWindow.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace quorvex {

// "Due and overdue loans": the loans not yet returned, the earliest due date first and those
// without a due date last, with how many days each is overdue (overdue rows in red). A loan
// opens in the lending form; a reminder goes to its borrower through the follow-up mail.
// The list follows every saved, deleted or restored loan.
class DueLoansWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueLoansWindow)

public:
    enum Column
    {
        Borrower,
        Item,
        DueDate,
        DaysOverdue,
        Record
    };

    explicit DueLoansWindow(FormServices& services);

    QTreeWidget* list() const { return m_list; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* reminderButton() const { return m_reminder; }

    void reload();
    // Opens the highlighted loan in the lending form; false when none is highlighted or
    // another form is open.
    bool openSelected();
    // Writes a reminder for the highlighted loan; true when the mail program took it.
    bool sendReminder();

private:
    QTreeWidget* m_list = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_reminder = nullptr;
};

// Opens the window, or brings the open one to the front.
DueLoansWindow* ShowDueLoans(FormServices& services);

} // namespace quorvex
