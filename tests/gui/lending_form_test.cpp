// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/BookForm.h"
#include "gui/forms/LendingForm.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrlQuery>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Drives the lending form through the main window and checks what it shows and what it stores. A
// test typically highlights a row, triggers the lend action, fills in borrower and dates, saves,
// and then reads the lending row and the lent item's status from the database. That item status
// links the steps: it decides whether the next lend action starts a new loan or reopens the
// existing one. The other tests cover failed writes, vanished borrowers and items, the read-only
// item view and reminder mails. Dates are written day first and are judged against a test date of
// 05/03/2009.
const QString Prefix = QString::fromUtf8("<°)))o><²³");
// The apostrophe would end an SQL string literal if the title were pasted into a statement, and
// the emoji lies outside the 16-bit range. Both must survive the database, the window titles and
// the mail link.
const QString BookTitle = QString::fromUtf8("O'Brien's \U0001F4DA Tales");

// Starts each test with one book and one address, and keeps their record numbers for later
// lookups. The helpers work on the window and context of the base fixture, so a form opened by one
// helper is visible to the others.
class LendingFormTest : public FormFixture
{
protected:
    // Ends with the Books list showing, which lendFirstRow relies on: with a single book, row 0 is
    // that book.
    void SetUp() override
    {
        FormFixture::SetUp();
        book = insertNamed(TableId::Books, {{"title", BookTitle}});
        ann = insertNamed(TableId::Addresses,
            {{"first", "Ann"}, {"last", "O'Lee"}, {"email", "ann@example.org"}, {"city", "Perth"}});
        showTable("Books");
    }

    // Ctrl+L on the first row of the listed table.
    LendingForm* lendFirstRow()
    {
        window->list().highlightRow(0);
        window->lendAction()->trigger();
        LendingForm* form = openWindow<LendingForm>();
        // ASSERT macros need a function returning void, so a form that didn't open is passed back
        // as null and the caller asserts on it.
        if (form) {
            EXPECT_TRUE(activated(form));
        }
        return form;
    }

    // Picks a borrower by exact name, as a user would. A missing name ends only this helper, not
    // the calling test.
    static void pickBorrower(LendingForm* form, const QString& name)
    {
        auto* combo = form->control<QComboBox>("borrower");
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // Qt sends activated for a user's choice, not for setCurrentIndex, so it is sent by hand.
        // This also makes choosing the already current entry count as a choice.
        emit combo->activated(index);
    }

    static void setDate(LendingForm* form, const char* field, const QString& text)
    {
        form->control<NoDatePicker>(field)->setText(text);
    }

    QString field(TableId table, const QString& record, const char* column)
    {
        return storedField(table, record, column);
    }

    // The form must be a RecordForm, as the cast is unchecked. The wait is for no record form of
    // any kind to remain, so this can't be used while a second one is meant to stay open.
    void closeAndWait(QWidget* form)
    {
        static_cast<RecordForm*>(form)->closeForm();
        ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    }

    // The clock of the loan's due-date cell in the lending list; the books come back after.
    RowIcon dueIconOfFirstLoan()
    {
        // Changing the list drops the caller's place in it, so callers highlight their row again
        // afterwards. An empty lending list yields RowIcon::None instead of reading a row that
        // isn't there.
        showTable("Lending");
        const RowIcon icon = list().rowCount() > 0 ? list().iconAt(0, 2) : RowIcon::None;
        showTable("Books");
        return icon;
    }

    QString book;
    QString ann;
};

} // namespace

// Follows one loan through its life. The stored status goes from empty to "1" when lent and to "2"
// when returned, in both the loan and the book, while the lending table keeps a single row
// throughout.
TEST_F(LendingFormTest, LendingABookWritesItsStatusAndASecondCtrlLReopensTheLoanUntilReturned)
{
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new loan item to the lending database");
    EXPECT_EQ(context.form.formMode, "Add lending");
    EXPECT_EQ(form->control<QLineEdit>("itemname")->text(), BookTitle);
    EXPECT_EQ(form->control<QLineEdit>("itemtype")->text(), "books");
    EXPECT_EQ(form->control<QLineEdit>("itemid")->text(), book);
    EXPECT_EQ(form->control<QLabel>("status")->text(), "Available");

    pickBorrower(form, "Ann O'Lee");
    EXPECT_EQ(form->borrowerField("city")->text(), "Perth");
    EXPECT_EQ(form->borrowerField("email")->text(), "ann@example.org");
    EXPECT_EQ(form->control<QLineEdit>("loaneeid")->text(), ann);
    setDate(form, "borrowedon", "01/03/2009");
    // Compared as text, "01/04/2009" would sort before "05/03/2009" and look overdue. Status "1"
    // and the ClockNotDue icon below therefore show that real dates are compared.
    setDate(form, "duedate", "01/04/2009"); // after today (05/03/2009) as a date
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    // Saving closes the form, but the window goes away later in the event loop. Without the wait,
    // the next step could still find the old form.
    ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));

    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM lending"), "1");
    EXPECT_EQ(field(TableId::Lending, "1", "status"), "1");
    EXPECT_EQ(field(TableId::Lending, "1", "borrower"), "Ann O'Lee");
    EXPECT_EQ(field(TableId::Lending, "1", "itemname"), BookTitle);
    EXPECT_EQ(field(TableId::Lending, "1", "deleted"), "No");
    EXPECT_EQ(field(TableId::Books, book, "status"), "1");
    EXPECT_EQ(dueIconOfFirstLoan(), RowIcon::ClockNotDue);

    // The book form shows the word in its colour.
    window->list().highlightRow(0);
    window->SelectEditMode();
    auto* bookForm = openWindow<BookForm>();
    ASSERT_NE(bookForm, nullptr);
    auto* bookStatus = bookForm->control<QLabel>("status");
    EXPECT_EQ(bookStatus->text(), "On Loan");
    EXPECT_EQ(bookStatus->palette().color(QPalette::WindowText), QColor(15, 108, 183));
    closeAndWait(bookForm);

    // Lent again: the open loan, titled with the item.
    form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Editing " + BookTitle + "'s details");
    EXPECT_EQ(messageField(), "Information: " + form->windowTitle());
    // The flag marks a loan opened through the lend action instead of from the lending list, and
    // the save further down must clear it again.
    EXPECT_TRUE(context.form.loanReopened);
    EXPECT_EQ(context.form.formMode, "Edit lending");
    EXPECT_EQ(form->control<QComboBox>("borrower")->currentText(), "Ann O'Lee");
    EXPECT_EQ(form->control<NoDatePicker>("duedate")->text(), "01/04/2009");
    EXPECT_EQ(form->borrowerField("city")->text(), "Perth");
    ASSERT_EQ(form->loanHistory()->topLevelItemCount(), 1);
    EXPECT_EQ(form->loanHistory()->topLevelItem(0)->text(0), BookTitle);

    // A return date settles the loan although its due date, 01/04/2009, is still ahead.
    setDate(form, "returnedon", "04/03/2009");
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    EXPECT_FALSE(context.form.loanReopened);
    // The count is still 1, so the reopened loan was updated and not stored a second time.
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM lending"), "1");
    EXPECT_EQ(field(TableId::Lending, "1", "status"), "2");
    EXPECT_EQ(field(TableId::Books, book, "status"), "2");
    EXPECT_EQ(dueIconOfFirstLoan(), RowIcon::ClockReturned);

    // Returned: the next loan is a new one.
    form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    // Status "2" no longer counts as out, so the same action on the same book now starts a new
    // loan, with the book's last state still shown in the label.
    EXPECT_EQ(context.form.formMode, "Add lending");
    EXPECT_EQ(form->control<QLabel>("status")->text(), "Returned");
}

TEST_F(LendingFormTest, ButtonsStatusAndPhoneRowsStandWhereTheFormShowsThem)
{
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(bottomBarParts(form),
        QStringList({"Save", "Clear", "Show item", "picture", "status", "Print", "Close"}));

    // Each phone is one row, its prefix before its number.
    form->findChild<QTabWidget*>()->setCurrentIndex(1);
    for (const auto& [prefix, number] : {std::pair{"hprefix", "home"}, {"wprefix", "work"}}) {
        QLineEdit* prefixField = form->borrowerField(prefix);
        QLineEdit* numberField = form->borrowerField(number);
        EXPECT_EQ(prefixField->y(), numberField->y()) << prefix;
        // The prefix must end before the number begins, so overlapping fields fail as well as
        // swapped ones.
        EXPECT_LT(prefixField->x() + prefixField->width(), numberField->x()) << prefix;
    }
    QStringList labels;
    // The search starts at the parent of the number field, so it covers the labels standing beside
    // the phone rows.
    for (const QLabel* label : form->borrowerField("home")->parentWidget()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Home phone"));
    EXPECT_TRUE(labels.contains("Work phone"));
    EXPECT_FALSE(labels.contains("Home phone prefix"));
}

// The due date 04/03/2009 is one day before the test date, which must store status "3". An overdue
// item counts as still out, so the lend action reopens its loan just as it does for status "1".
TEST_F(LendingFormTest, AnOverdueLoanIsWrittenAsOverdueAndReopened)
{
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    pickBorrower(form, "Ann O'Lee");
    setDate(form, "duedate", "04/03/2009");
    ASSERT_TRUE(form->save());
    ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    EXPECT_EQ(field(TableId::Books, book, "status"), "3");
    form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.formMode, "Edit lending");
}

TEST_F(LendingFormTest, AFailedStatusWriteRollsBackTheLoanAndKeepsTheForm)
{
    // The trigger refuses only updates of the book's status, so the loan itself can be inserted
    // and the failure comes at the second write. The whole transaction must then be undone.
    ASSERT_TRUE(context.db.exec("CREATE TRIGGER refuse BEFORE UPDATE OF status ON books "
                                "BEGIN SELECT RAISE(ABORT, 'status refused'); END"));
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    pickBorrower(form, "Ann O'Lee");
    setDate(form, "duedate", "10/03/2009");
    EXPECT_FALSE(form->save());
    EXPECT_EQ(messageField(), "Error: status refused");
    // The form stays open after the failure so that what was entered isn't lost. An empty lending
    // table and an empty book status show that neither half of the save was kept.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM lending"), "0");
    EXPECT_EQ(field(TableId::Books, book, "status"), "");
}

TEST_F(LendingFormTest, CtrlLDoesNothingWhileAnotherFormIsOpenOrOnOtherLists)
{
    window->list().highlightRow(0);
    window->SelectEditMode();
    ASSERT_NE(openWindow<BookForm>(), nullptr);
    // Taken before the second action, to show that a refused lend leaves the open book form's
    // record and mode alone.
    const QString record = context.form.editRecord;
    window->lendAction()->trigger();
    EXPECT_EQ(openWindow<LendingForm>(), nullptr);
    EXPECT_EQ(context.form.editRecord, record);
    EXPECT_EQ(context.form.formMode, "Edit Book");
    closeAndWait(openWindow<BookForm>());

    // The lending list needs a row to highlight, otherwise the lend action could do nothing simply
    // for want of a record.
    insertNamed(TableId::Lending, {{"itemname", "Kept"}});
    showTable("Lending");
    window->list().highlightRow(0);
    window->lendAction()->trigger();
    EXPECT_EQ(openWindow<LendingForm>(), nullptr);
    window->SelectAddMode();
    EXPECT_EQ(openWindow<LendingForm>(), nullptr);
    EXPECT_TRUE(messageField().contains("You cannot add a new record in the lending list"));
}

// Runs the same loan for two more tables, whose name columns differ: "item" for gadgets,
// "itemname" for inventory. The second record is lent, so a form that took the first one by
// mistake would be noticed.
TEST_F(LendingFormTest, GadgetAndInventoryRowsLendTheirOwnRecords)
{
    struct Case
    {
        const char* title;
        TableId table;
        const char* nameColumn;
        const char* type;
    };
    for (const Case& c : {Case{"Gadgets", TableId::Gadgets, "item", "gadgets"},
             Case{"Inventory", TableId::Inventory, "itemname", "inventory"}}) {
        SCOPED_TRACE(c.title);
        insertNamed(c.table, {{c.nameColumn, "First"}});
        const QString second = insertNamed(c.table, {{c.nameColumn, "Zed \U0001F600"}});
        showTable(c.title);
        int row = -1;
        // The row is looked up by record number, so the test doesn't depend on how the list is
        // sorted.
        for (int r = 0; r < list().rowCount(); ++r)
            if (list().recordAt(r) == second)
                row = r;
        ASSERT_GE(row, 0);
        window->list().highlightRow(row);
        window->lendAction()->trigger();
        LendingForm* form = openWindow<LendingForm>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->control<QLineEdit>("itemname")->text(), "Zed \U0001F600");
        EXPECT_EQ(form->control<QLineEdit>("itemtype")->text(), c.type);
        setDate(form, "duedate", "06/03/2009");
        ASSERT_TRUE(form->save());
        ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
        EXPECT_EQ(field(c.table, second, "status"), "1");
        // The first record, number 1 in its table, must keep its empty status: only the lent item
        // may change.
        EXPECT_EQ(field(c.table, "1", "status"), "");
    }
}

TEST_F(LendingFormTest, DoubleClickEditsALoanAndKeepsItsBorrowerAmongNamesakes)
{
    // Same name, different city and mail address, so the city shown tells which of the two records
    // the form has used.
    const QString twin = insertNamed(TableId::Addresses,
        {{"first", "Ann"}, {"last", "O'Lee"}, {"city", "Hobart"}, {"email", "twin@example.org"}});
    // The loan's borrower is the first Ann O'Lee, not the last one of that name.
    const QString loan = insertNamed(TableId::Lending,
        {{"itemname", BookTitle}, {"borrower", "Ann O'Lee"}, {"duedate", "10/03/2009"},
            {"itemtype", "books"}, {"itemid", book}, {"loaneeid", ann}, {"status", "1"}});
    // Two mails are stored, one linked to this loan and one to loan 99. The form must list just
    // the first, recognised below by its body "one".
    ASSERT_TRUE(context.db.exec(
        "INSERT INTO emails(item, sent, loaned, due, returned, body, lendlink) "
        "VALUES('x', '01/03/2009', '', '', '', 'one', ?), ('y', '', '', '', '', 'other', '99')",
        {loan}));
    showTable("Lending");
    window->list().highlightRow(0);
    window->SelectEditMode();
    auto* form = openWindow<LendingForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Editing " + BookTitle + "'s details");
    EXPECT_EQ(messageField(), "Information: " + form->windowTitle());
    // The form has to find the borrower by the stored loaneeid. A lookup by name alone could bring
    // up Hobart, the namesake's city.
    EXPECT_EQ(form->borrowerField("city")->text(), "Perth");
    EXPECT_EQ(form->control<QLineEdit>("loaneeid")->text(), ann);
    ASSERT_EQ(form->followUpEmails()->topLevelItemCount(), 1);
    EXPECT_EQ(form->followUpEmails()->topLevelItem(0)->text(5), "one");

    // A return on the test date itself already counts as returned and stores "2".
    setDate(form, "returnedon", "05/03/2009");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(field(TableId::Lending, loan, "loaneeid"), ann);
    EXPECT_EQ(field(TableId::Lending, loan, "status"), "2");
    EXPECT_EQ(field(TableId::Books, book, "status"), "2");
    // The lending list's row was rewritten in place.
    EXPECT_EQ(list().cellText(0, 4), "05/03/2009");

    // Picking the namesake takes its address and record number.
    window->list().highlightRow(0);
    window->SelectEditMode();
    form = openWindow<LendingForm>();
    ASSERT_NE(form, nullptr);
    // The name is the same as before, but choosing it anew looks it up by name, which gives the
    // later record. Merely opening and saving, as above, keeps the original borrower.
    pickBorrower(form, "Ann O'Lee");
    EXPECT_EQ(form->control<QLineEdit>("loaneeid")->text(), twin);
    EXPECT_EQ(form->borrowerField("city")->text(), "Hobart");
}

TEST_F(LendingFormTest, AGoneBorrowerIsKeptAndALoanWithoutAnItemIsRefused)
{
    const QString loan = insertNamed(TableId::Lending,
        {{"itemname", "Orphan"}, {"borrower", "Gone Person"}, {"duedate", "10/03/2009"},
            {"status", "1"}});
    showTable("Lending");
    window->list().highlightRow(0);
    window->SelectEditMode();
    auto* form = openWindow<LendingForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->control<QComboBox>("borrower")->currentText(), "Gone Person");
    // The loan has neither item type nor item number, so there is no item whose status could be
    // written, and the save is refused.
    EXPECT_FALSE(form->save());
    EXPECT_TRUE(messageField().startsWith("Error: This loan names no book"));
    EXPECT_TRUE(form->isVisible());
    // A loan that names an unknown table is refused alike.
    form->control<QLineEdit>("itemtype")->setText("addresses");
    // The number belongs to an existing address, so the refusal must come from the table not being
    // one that can be lent from, not from a missing record.
    form->control<QLineEdit>("itemid")->setText(ann);
    EXPECT_FALSE(form->save());
    // The typed item type didn't reach the database, and the address it pointed at is unchanged.
    EXPECT_EQ(field(TableId::Lending, loan, "itemtype"), "");
    EXPECT_EQ(field(TableId::Addresses, ann, "city"), "Perth");
    closeAndWait(form);

    // With an item it saves, keeping the borrower no longer listed.
    ASSERT_TRUE(context.db.exec(
        "UPDATE lending SET itemtype='books', itemid=? WHERE record=?", {book, loan}));
    window->list().highlightRow(0);
    window->SelectEditMode();
    form = openWindow<LendingForm>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->save());
    // The borrower has no address record, yet saving must not blank the name already stored in the
    // loan.
    EXPECT_EQ(field(TableId::Lending, loan, "borrower"), "Gone Person");
}

// The book's status says it is out, but no lending row belongs to it. The form opens in edit mode
// with nothing to edit, and saving must neither create a loan nor alter the book's status.
TEST_F(LendingFormTest, AnItemMarkedOutWithoutALoanOpensEmptyAndSavingChangesNothing)
{
    ASSERT_TRUE(context.db.exec("UPDATE books SET status='1'"));
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.formMode, "Edit lending");
    EXPECT_EQ(form->control<QLineEdit>("itemname")->text(), "");
    EXPECT_FALSE(form->save());
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM lending"), "0");
    EXPECT_EQ(field(TableId::Books, book, "status"), "1");
}

TEST_F(LendingFormTest, SeveralLoansOfOneItemReopenTheLastOne)
{
    for (const char* borrower : {"First One", "Last One"})
        insertNamed(TableId::Lending,
            {{"itemname", BookTitle}, {"borrower", borrower}, {"itemtype", "books"},
                {"itemid", book}});
    // The status of the book, here overdue, sends the lend action to an existing loan; the two
    // loans were inserted without a status of their own.
    ASSERT_TRUE(context.db.exec("UPDATE books SET status='3'"));
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->control<QComboBox>("borrower")->currentText(), "Last One");
    // The loans are records 1 and 2, and the later one must be chosen.
    EXPECT_EQ(context.form.editRecord, "2");
}

TEST_F(LendingFormTest, ShowItemOpensTheItemReadOnlyAndClosingItKeepsTheLoan)
{
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    pickBorrower(form, "Ann O'Lee");
    // A copy of the shared form state from before the view opens. Closing the view has to bring
    // mode, open flag and row back to these values, or the loan below could not be saved as a new
    // one.
    const FormState before = context.form;

    QTest::keyClick(form, Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(openWindowCount<RecordForm>(), 2);
    BookForm* view = openWindow<BookForm>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isView());
    // The loan hasn't been saved yet, so the name in the title can only come from the borrower
    // picked in the open form.
    EXPECT_EQ(view->windowTitle(), Prefix + "  This book has been borrowed by [Ann O'Lee]");
    EXPECT_EQ(view->control<QComboBox>("title")->currentText(), BookTitle);
    EXPECT_FALSE(view->commandButton(FormCommand::Save)->isEnabled());
    view->closeForm();
    ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 1; }));
    EXPECT_EQ(context.form.formMode, before.formMode);
    EXPECT_EQ(context.form.formOpen, before.formOpen);
    EXPECT_EQ(context.form.editRow, before.editRow);

    setDate(form, "duedate", "10/03/2009");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(field(TableId::Books, book, "status"), "1");
}

TEST_F(LendingFormTest, ShowItemOfADeletedItemShowsTheBorrowerAndEmptyFields)
{
    LendingForm* form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    // The book disappears while its loan form is open. The view must still open, with an empty
    // title field, and the brackets in its window title are empty because no borrower was picked.
    ASSERT_TRUE(context.db.exec("DELETE FROM books"));
    RecordForm* view = form->SelectLoanItemDisplayMode();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), Prefix + "  This book has been borrowed by []");
    EXPECT_EQ(view->control<QComboBox>("title")->currentText(), "");
}

TEST_F(LendingFormTest, AReminderIsStoredOnlyWhenTheMailProgramTookItFromASavedLoan)
{
    const QString loan = insertNamed(TableId::Lending,
        {{"itemname", BookTitle}, {"borrower", "Ann O'Lee"}, {"itemtype", "books"},
            {"itemid", book}, {"loaneeid", ann}});
    showTable("Lending");
    window->list().highlightRow(0);
    window->SelectEditMode();
    auto* form = openWindow<LendingForm>();
    ASSERT_NE(form, nullptr);

    // Makes the attempt to open the mail link fail. No reminder may then be stored or listed,
    // since no mail program received it.
    shell.succeed = false;
    EXPECT_FALSE(form->writeFollowUpEmail());
    EXPECT_EQ(messageField(), "Error: no program on this computer opens mail links");
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM emails"), "0");
    EXPECT_EQ(form->followUpEmails()->topLevelItemCount(), 0);

    shell.succeed = true;
    ASSERT_TRUE(activated(form));
    QTest::keyClick(form, Qt::Key_M, Qt::AltModifier);
    // The failed attempt was recorded too, so the second address is the one sent by Alt+M.
    ASSERT_EQ(shell.urls.size(), 2);
    const QUrl mail = shell.urls.last();
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "ann@example.org");
    // The title holds characters that are percent-encoded in a link, so the subject is decoded
    // before it is compared.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
        "Please return (" + BookTitle + ")");
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM emails WHERE lendlink=?", {loan}), "1");
    EXPECT_EQ(context.db.scalar("SELECT item FROM emails"), BookTitle);
    // The loan was inserted without dates, so the brackets in the mail text stay empty.
    EXPECT_TRUE(context.db.scalar("SELECT body FROM emails").contains("On this date ()"));
    ASSERT_EQ(form->followUpEmails()->topLevelItemCount(), 1);
    EXPECT_EQ(form->followUpEmails()->topLevelItem(0)->text(0), BookTitle);
    closeAndWait(form);

    // A loan not saved yet opens the mail but keeps nothing.
    showTable("Books");
    form = lendFirstRow();
    ASSERT_NE(form, nullptr);
    pickBorrower(form, "Ann O'Lee");
    // An unsaved loan has no record number for a reminder to refer to. The mail still goes out,
    // raising the link count to 3, but the emails table stays at 1 and the message asks for the
    // loan to be saved.
    EXPECT_TRUE(form->writeFollowUpEmail());
    EXPECT_EQ(shell.urls.size(), 3);
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM emails"), "1");
    EXPECT_TRUE(messageField().contains("save the loan first"));
}
