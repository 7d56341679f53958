// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/lending/LoanRules.h"
#include "gui/forms/RecordForm.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quorvex {

struct FormServices;

// The lending form: one loan of a book, gadget or inventory item to a person of the address
// book. Saving writes the loan and the loan's status into the lent item's record in one
// transaction; the borrower's page is shown from the address book and never stored.
class LendingForm final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LendingForm)

public:
    explicit LendingForm(FormServices& services);
    ~LendingForm() override;

    static const FormDeclaration& declared();

    // Before the form opens: a new loan of the item, whose status the status word shows; or
    // the open loan of an item, titled with the item's name.
    void lend(const LoanItem& item, const QString& status);
    void reopenLoanOf(const QString& itemName) { m_reopenedItem = itemName; }

    // GetLoaneeDetails: fills the borrower's page from the address of the "Loaned to" name.
    // Picking a name also takes that address's record number as "Loanee id"; on loading, the
    // stored id is kept and its address preferred among addresses of the same name.
    void GetLoaneeDetails(bool takeLoaneeId);

    // SelectLoanItemDisplayMode (Show item, Alt+D): the lent item's form, read-only.
    RecordForm* SelectLoanItemDisplayMode();
    // SelectEmailRunMode("Lending") (Alt+M, the e-mail button): hands a reminder to the mail
    // program and keeps a copy with the saved loan. True when the mail program took it.
    bool writeFollowUpEmail();

    // A field of the borrower's page by its address column ("first" … "email").
    QLineEdit* borrowerField(const QString& column) const;
    QTreeWidget* loanHistory() const { return m_history; }
    QTreeWidget* followUpEmails() const { return m_emails; }
    QPushButton* showItemButton() const { return m_showItem; }
    QPushButton* emailButton() const { return m_emailButton; }

protected:
    bool saveEntry() override;
    void prepareForm() override;
    QString editTitle(const RecordValues& record) const override;
    void recordLoaded(const RecordValues& record) override;
    void formCleared() override;
    bool validate() override;
    void beforeWrite(RecordValues& record) override;
    bool afterWrite(const RecordValues& record, QString& error) override;

private:
    void buildBorrowerPage();
    void fillBorrowerList();
    void fillOpenLoans();
    void fillFollowUpEmails(const QString& loanRecord);
    void addFollowUpRow(const FollowUpEmail& email, const QString& record);
    void clearBorrower();
    QString text(const QString& name) const;

    std::vector<std::pair<QString, QLineEdit*>> m_borrowerFields; // by address column
    QTreeWidget* m_history = nullptr;
    QTreeWidget* m_emails = nullptr;
    QPushButton* m_showItem = nullptr;
    QPushButton* m_emailButton = nullptr;
    QString m_reopenedItem; // the item whose open loan was opened again, by its list name
};

// SelectLendingMode (Ctrl+L): starts a loan for the highlighted book, gadget or inventory row.
// Does nothing while another form is open.
LendingForm* SelectLendingMode(FormServices& services);
// OpenAddLending: a new loan of the item, or its open loan when its status says it is out.
LendingForm* OpenAddLending(FormServices& services, const LoanItem& item, int itemRow);
bool SaveLendingData(LendingForm& form);

} // namespace quorvex
