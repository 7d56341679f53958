// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/BookForm.h"
#include "gui/forms/RecordForm.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Works the book form as a user would, by keys and buttons, and compares the controls with the
// stored records. SetUp stores two books before the table is shown, so list row 0 is the book on
// loan and row 1 the overdue one. Tests open the form by list row but read the database by record
// id. Saving is checked in both directions: what the controls show on opening, and what the record
// holds afterwards. The window titles checked here start with this prefix.
const QString Prefix = QString::fromUtf8("<°)))o><²³");

class BookFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // title, author, authorweb, publisher, published, publisherweb, nopages, binding,
        // barcode, isbn, series, category, comment, picture, rating, owner, status
        onLoan = insert(TableId::Books,
            {"O'Brien's Tale", "Ann O'Brien", "", "Pan", "05/03/2009", "", "320", "Paper back", "",
                "", "", "", "", "", "", "", "1"});
        // Values are matched to the columns by position, in the order listed above, so a column
        // added to the table has to be added here too. The last value is the status code: 1 is
        // shown as "On Loan" and 3 as "OverDue".
        insert(TableId::Books,
            {"Zebra", "Zed", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "3"});
        showTable("Books");
        // The tests open books by row number, so both rows have to be in the list before any of
        // them starts.
        ASSERT_EQ(list().rowCount(), 2);
    }

    // Record id of the book in row 0, used to read its stored fields back after the form has
    // closed.
    QString onLoan;
};

} // namespace

TEST_F(BookFormTest, TheStatusWordAndColourSurviveASaveAsTheirCode)
{
    BookForm* form = openEdit<BookForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Edit the current book's details");
    EXPECT_EQ(form->control<QComboBox>("title")->currentText(), "O'Brien's Tale");
    EXPECT_EQ(form->control<NoDatePicker>("published")->text(), "05/03/2009");
    EXPECT_EQ(form->control<QLabel>("status")->text(), "On Loan");
    // The colour is read from the label's palette, so it has to be set there for the loan state to
    // be seen.
    EXPECT_EQ(form->control<QLabel>("status")->palette().color(QPalette::WindowText),
        QColor(15, 108, 183));

    // Sent as key presses in lower case; the field turns "mary" into "Mary", and that form is what
    // gets stored.
    QTest::keyClicks(form->control<QComboBox>("owner")->lineEdit(), "mary");
    QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(eventually([] { return openWindowCount<BookForm>() == 0; }));
    EXPECT_EQ(storedField(TableId::Books, onLoan, "owner"), "Mary");
    // The label shows a word, but the record has to keep the code. Writing back "On Loan" would
    // leave a status that no longer matches any code.
    EXPECT_EQ(storedField(TableId::Books, onLoan, "status"), "1");
    EXPECT_EQ(storedField(TableId::Books, onLoan, "published"), "05/03/2009");
    EXPECT_EQ(storedField(TableId::Books, onLoan, "deleted"), "No");

    form = openEdit<BookForm>(1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->control<QLabel>("status")->text(), "OverDue");
    EXPECT_EQ(form->control<QLabel>("status")->palette().color(QPalette::WindowText),
        QColor(144, 53, 83));
}

TEST_F(BookFormTest, ANewBookIsAvailableWithoutAPublicationDate)
{
    // The mode is chosen before the window opens, because the form takes its title and form mode
    // from it.
    window->SelectAddMode();
    BookForm* form = openWindow<BookForm>();
    ASSERT_TRUE(activated(form));
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new book to the library");
    EXPECT_EQ(context.form.formMode, "Add Book");
    // A new book shows no status and is stored with an empty one. When it is opened for editing
    // later, the empty status reads "Available".
    EXPECT_EQ(form->control<QLabel>("status")->text(), "");
    EXPECT_FALSE(form->control<NoDatePicker>("published")->hasDate());
    EXPECT_EQ(form->findChild<QTabWidget*>()->count(), 4);

    QTest::keyClicks(form->control<QComboBox>("title")->lineEdit(), "the hobbit");
    // The page count takes digits only: from "3x1-0 " the letter, the minus sign and the space are
    // dropped, which leaves 310.
    QTest::keyClicks(form->control<QLineEdit>("nopages"), "3x1-0 ");
    EXPECT_EQ(form->control<QLineEdit>("nopages")->text(), "310");
    EXPECT_EQ(form->control<QComboBox>("title")->currentText(), "The Hobbit");
    ASSERT_TRUE(form->save());

    // The two books of SetUp have the ids 1 and 2, so the new one is 3. In the list it is row 2,
    // as rows count from zero.
    EXPECT_EQ(storedField(TableId::Books, "3", "title"), "The Hobbit");
    EXPECT_EQ(storedField(TableId::Books, "3", "published"), "");
    EXPECT_EQ(storedField(TableId::Books, "3", "nopages"), "310");
    EXPECT_EQ(storedField(TableId::Books, "3", "status"), "");
    EXPECT_EQ(list().rowCount(), 3);
    EXPECT_EQ(list().recordAt(2), "3");

    form = openEdit<BookForm>(2);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->control<NoDatePicker>("published")->hasDate());
    EXPECT_EQ(form->control<QLabel>("status")->text(), "Available");

    // A date picked now is stored as dd/MM/yyyy.
    form->control<NoDatePicker>("published")->checkBox()->setChecked(true);
    // Setting the box first gives the book a date at all; without it the picker reports none. The
    // 9th of July has a one-digit day and month that differ, so both a missing zero and a swapped
    // order would show in 09/07/2001.
    form->control<NoDatePicker>("published")->dateEdit()->setDate(QDate(2001, 7, 9));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Books, "3", "published"), "09/07/2001");
}

TEST_F(BookFormTest, LoanHistoryListsEveryLendingRowOfTheTitle)
{
    // Column positions are looked up by name, so the helper below does not depend on the column
    // order of the lending table.
    const TableInfo& lending = tableInfo(TableId::Lending);
    auto lend = [&](const QString& item, const QString& borrower, const QString& due,
                    const QString& type) {
        RecordValues loan = emptyRecord(lending);
        loan[lending.columnIndex("itemname")] = item;
        loan[lending.columnIndex("borrower")] = borrower;
        loan[lending.columnIndex("duedate")] = due;
        loan[lending.columnIndex("itemtype")] = type;
        loan[lending.columnIndex("note")] = "Read it twice";
        ASSERT_TRUE(insertRecord(context.db, lending, loan).ok);
    };
    // The history goes by title alone. Both loans of this title are expected although their item
    // types differ, and the one for "Zebra" is left out. The apostrophe in the title also has to
    // pass through the query unharmed.
    lend("O'Brien's Tale", "Jo Bloggs", "01/04/2009", "books");
    lend("O'Brien's Tale", "Al Smith", "02/05/2009", "gadgets");
    lend("Zebra", "Someone Else", "", "books");

    BookForm* form = openEdit<BookForm>(0);
    ASSERT_NE(form, nullptr);
    QTreeWidget* history = form->loanHistory();
    ASSERT_EQ(history->topLevelItemCount(), 2);
    EXPECT_EQ(history->topLevelItem(0)->text(0), "Jo Bloggs");
    EXPECT_EQ(history->topLevelItem(0)->text(1), "01/04/2009");
    EXPECT_EQ(history->topLevelItem(0)->text(2), "Read it twice");
    EXPECT_EQ(history->topLevelItem(1)->text(0), "Al Smith");
    // Borrower, due date and note fill columns 0 to 2; column 3 is there but not shown to the
    // user.
    EXPECT_TRUE(history->isColumnHidden(3));
}

TEST_F(BookFormTest, ClearEmptiesEverythingButTheBottomLabels)
{
    BookForm* form = openEdit<BookForm>(0);
    ASSERT_NE(form, nullptr);
    RecordValues loan = emptyRecord(tableInfo(TableId::Lending));
    loan[tableInfo(TableId::Lending).columnIndex("itemname")] = "O'Brien's Tale";
    ASSERT_TRUE(insertRecord(context.db, tableInfo(TableId::Lending), loan).ok);
    // The loan was stored after the form had opened, so the history has to be filled again to
    // include it.
    form->fillLoanHistory();
    ASSERT_EQ(form->loanHistory()->topLevelItemCount(), 1);
    auto* comment = qobject_cast<QTextEdit*>(form->control("comment"));
    comment->setPlainText("great read");
    form->webLookupLabel()->setText("Fetched");

    form->control<QPushButton>("clearButton")->click();
    EXPECT_EQ(form->control<QComboBox>("title")->currentText(), "");
    EXPECT_EQ(form->control<QComboBox>("author")->currentText(), "");
    EXPECT_EQ(form->control<QLineEdit>("nopages")->text(), "");
    EXPECT_FALSE(form->control<NoDatePicker>("published")->hasDate());
    // Clearing does not leave the comment blank: "great read" gives way to the donation sentence.
    EXPECT_EQ(comment->toPlainText(), donationSentence());
    EXPECT_EQ(form->loanHistory()->topLevelItemCount(), 0);
    // The status and the lookup text are the labels that stay, and the form remains in edit mode.
    EXPECT_EQ(form->control<QLabel>("status")->text(), "On Loan");
    EXPECT_EQ(form->webLookupLabel()->text(), "Fetched");
    EXPECT_EQ(context.form.formMode, "Edit Book");
}

TEST_F(BookFormTest, ShortcutsReachTheirActionsFromAnyField)
{
    BookForm* form = openEdit<BookForm>(0);
    ASSERT_NE(form, nullptr);
    form->control<QComboBox>("authorweb")->setEditText("www.author.example");
    form->control<QComboBox>("publisherweb")->setEditText("www.pan.example");
    // The keys go to a line edit and not to the form itself, which shows that the shortcuts also
    // work while a field has the focus.
    QWidget* field = form->control<QLineEdit>("barcode");
    QTest::keyClick(field, Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_W, Qt::AltModifier);
    // One address from each key press: Alt+H and Alt+W open the two web addresses set above.
    EXPECT_EQ(shell.urls.size(), 2);
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(help.topics, QStringList({"book-details.html"}));
    QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
    // Only the start is compared, which is enough to tell a search that was started from the
    // "Error: " given for an empty title.
    EXPECT_TRUE(messageField().startsWith("Information: ")) << messageField().toStdString();
    EXPECT_EQ(window->tips().tipFor(form->control<QComboBox>("isbn")), "I.S.B.N. number.");
    EXPECT_EQ(window->tips().tipFor(form->loanHistory()), "Show the loan history for this book");

    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(eventually([] { return openWindowCount<BookForm>() == 0; }));
    EXPECT_FALSE(context.form.formOpen);
    // Leaving with Alt+E closes the window, and the stored title is still the one from SetUp.
    EXPECT_EQ(storedField(TableId::Books, onLoan, "title"), "O'Brien's Tale");
}

TEST_F(BookFormTest, TheViewDropsTheCoverAndHistoryAndDisablesEveryFillingControl)
{
    // The view is opened by record id with a title and a parent of its own, not through the list
    // and its modes.
    RecordForm* view = openItemView(window->services(), TableId::Books, onLoan,
        Prefix + "  This book has been borrowed by [Ann]", window.get());
    auto* form = qobject_cast<BookForm*>(view);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(activated(form));
    // A view does not count as the open form, so the shared form state stays as it was.
    EXPECT_FALSE(context.form.formOpen);
    EXPECT_EQ(form->control<QComboBox>("title")->currentText(), "O'Brien's Tale");
    // The record has status 1, yet the view leaves the label empty.
    EXPECT_EQ(form->control<QLabel>("status")->text(), "");
    QStringList tabs;
    for (int i = 0; i < form->findChild<QTabWidget*>()->count(); ++i)
        tabs << form->findChild<QTabWidget*>()->tabText(i);
    // Two tabs remain of the four that the add form has; the cover and the loan history are gone.
    EXPECT_EQ(tabs, QStringList({"Main book details", "Book comments"}));
    for (const char* name : {"findTitle", "findAuthor", "findPublisher", "fetchIsbn",
             "authorWebButton", "publisherWebButton"})
        EXPECT_FALSE(form->findChild<QToolButton*>(name)->isEnabled()) << name;
    for (FormCommand command :
        {FormCommand::Save, FormCommand::Clear, FormCommand::Note, FormCommand::Picture})
        EXPECT_FALSE(form->commandButton(command)->isEnabled());
    // Changed from code on purpose: there is now something to save, so Alt+S would alter the
    // record if it still worked.
    form->control<QComboBox>("owner")->setEditText("Changed");
    QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(form, Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(shell.urls.isEmpty());
    // Still visible, so the save shortcut neither stored the text nor closed the window.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(storedField(TableId::Books, onLoan, "owner"), "");
}
