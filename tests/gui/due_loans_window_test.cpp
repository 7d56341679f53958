// SPDX-License-Identifier: GPL-3.0-or-later
// The due list, the overdue count of the status bar and the loan calendar command, on a
// main window over a real database in a temporary folder.
#include "ShellFixture.h"
#include "gui/forms/LendingForm.h"
#include "gui/lending/DueLoansWindow.h"
#include "gui/shell/OverdueIndicator.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/FormFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrlQuery>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Loans are written straight into the lending table, and the tests then read them back through the
// status bar indicator, the due list, a loan's form, the reminder mail and the exported calendar.
// Since these rows bypass the forms, the count is right only if the window starts after they are
// stored or refreshOverdueCount() runs afterwards. DueLoansTest stores the same five loans for
// each case, and its expectations rest on their dates. The non-ASCII title shows whether text
// survives the way through database, form and mail address.
const QString Emoji = QString::fromUtf8("\U0001F4DA");

// Finds each field by column name in an otherwise empty record, so the order of the table's
// columns does not matter. An empty due date makes an undated loan, an empty return date an open
// one, and an empty loanee a borrower with no address record. A failed insert fails the test but
// does not stop it; the key of the new loan is returned.
QString lend(Database& db, const QString& item, const QString& borrower, const QString& due,
    const QString& returned = {}, const QString& loanee = {})
{
    const TableInfo& lending = tableInfo(TableId::Lending);
    RecordValues record = emptyRecord(lending);
    record[lending.columnIndex("itemname")] = item;
    record[lending.columnIndex("borrower")] = borrower;
    record[lending.columnIndex("duedate")] = due;
    record[lending.columnIndex("returnedon")] = returned;
    record[lending.columnIndex("itemtype")] = "books";
    record[lending.columnIndex("itemid")] = "1";
    record[lending.columnIndex("loaneeid")] = loanee;
    const SaveResult saved = insertRecord(db, lending, record);
    EXPECT_TRUE(saved.ok) << saved.error.toStdString();
    return saved.record;
}

class OverdueAtStartUp : public ShellFixture
{
};

class DueLoansTest : public FormFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since everything below uses its database and main
        // window.
        FormFixture::SetUp();
        RecordValues address = emptyRecord(tableInfo(TableId::Addresses));
        const TableInfo& addresses = tableInfo(TableId::Addresses);
        address[addresses.columnIndex("first")] = "Zoë";
        address[addresses.columnIndex("last")] = "O'Lee";
        address[addresses.columnIndex("email")] = "zoe@example.org";
        // The key of the address is kept because the overdue loan stores it as its loanee, which
        // ties that loan to an e-mail address.
        zoe = insertRecord(context.db, addresses, address).record;
        insert(TableId::Books, {"O'Brien's " + Emoji + " Tales"});

        // The loans are stored out of due order, so a list in record order would not pass. Sorting
        // the dates as text would not pass either: "02/01/2010" comes before "15/12/2009" as text,
        // but is the later day.
        undated = lend(context.db, "Undated", "Bo Ng", "");
        later = lend(context.db, "Later", "Bo Ng", "02/01/2010");
        lend(context.db, "Back", "Bo Ng", "01/01/2009", "02/01/2009");
        sooner = lend(context.db, "Sooner", "Bo Ng", "15/12/2009");
        overdue
            = lend(context.db, "O'Brien's " + Emoji + " Tales", "Zoë O'Lee", "01/03/2009", {}, zoe);
        // The window was already there when the loans were inserted directly, so its count has to
        // be renewed by hand.
        window->refreshOverdueCount();
    }

    // Goes through the menu command, as a user would. The result can be null, so callers assert on
    // it before use.
    DueLoansWindow* openDueList()
    {
        window->action(MainWindow::Command::DueLoans)->trigger();
        return openWindow<DueLoansWindow>();
    }

    static QStringList column(QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }

    // Record keys of the address and the four open loans. The key of the returned loan is not
    // kept, as no list should show it.
    QString zoe, undated, later, sooner, overdue;
};

} // namespace

TEST_F(OverdueAtStartUp, TheStatusBarCountsOverdueLoansAndOpensTheDueList)
{
    seedDatabase([](Database& db) {
        lend(db, "Old", "Bo Ng", "01/03/2009");
        lend(db, "Older", "Bo Ng", "01/04/2008");
        lend(db, "Due today", "Bo Ng", "05/03/2009"); // not overdue on its day
        lend(db, "Back late", "Bo Ng", "01/01/2009", "01/02/2009");
        lend(db, "Undated", "Bo Ng", "");
    });
    writePreferences();
    RegisterToolWindows(m_hooks.windows);
    MainWindow& window = start();
    OverdueIndicator* indicator = window.overdueIndicator();
    EXPECT_TRUE(indicator->isVisible());
    // Against 05/03/2009, Old and Older are past their day; Back late was due earlier but has been
    // returned.
    EXPECT_EQ(indicator->text(), "2 overdue");
    EXPECT_FALSE(indicator->icon().isNull());

    indicator->click();
    auto* due = openWindow<DueLoansWindow>();
    ASSERT_NE(due, nullptr);
    // The list holds every open loan, not just the overdue ones: Old, Older, Due today and
    // Undated.
    EXPECT_EQ(due->list()->topLevelItemCount(), 4);
    // A second click brings the open list forward instead of opening another.
    indicator->click();
    EXPECT_EQ(openWindowCount<DueLoansWindow>(), 1);

    // Nothing overdue: the field is hidden.
    ASSERT_TRUE(m_context.db.exec("UPDATE lending SET returnedon='05/03/2009'"));
    // The update went past the program, so the indicator learns of it through this call.
    window.refreshOverdueCount();
    EXPECT_FALSE(indicator->isVisible());
}

TEST_F(DueLoansTest, ListsOpenLoansByDueDateWithTheDaysOverdueInRed)
{
    DueLoansWindow* due = openDueList();
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->helpTopic(), "due-loans.html");
    QTreeWidget* list = due->list();
    // Earliest due date first, with the undated loan after all dated ones; the returned loan is
    // missing.
    EXPECT_EQ(column(list, DueLoansWindow::Record), QStringList({overdue, sooner, later, undated}));
    EXPECT_EQ(column(list, DueLoansWindow::Borrower),
        QStringList({"Zoë O'Lee", "Bo Ng", "Bo Ng", "Bo Ng"}));
    EXPECT_EQ(column(list, DueLoansWindow::DueDate),
        QStringList({"01/03/2009", "15/12/2009", "02/01/2010", ""}));
    // From 01/03/2009 to 05/03/2009 is 4 days. Loans due later or without a date show an empty
    // text, not 0.
    EXPECT_EQ(column(list, DueLoansWindow::DaysOverdue), QStringList({"4", "", "", ""}));
    const QColor red(202, 9, 25);
    EXPECT_EQ(list->topLevelItem(0)->foreground(DueLoansWindow::Item).color(), red);
    EXPECT_NE(list->topLevelItem(1)->foreground(DueLoansWindow::Item).color(), red);

    ASSERT_TRUE(activated(due));
    QTest::keyClick(due, Qt::Key_F1);
    EXPECT_EQ(help.topics, QStringList{"due-loans.html"});
}

TEST_F(DueLoansTest, DoubleClickOpensTheLoanAndSavingItUpdatesListAndCount)
{
    EXPECT_EQ(window->overdueIndicator()->text(), "1 overdue");
    DueLoansWindow* due = openDueList();
    ASSERT_NE(due, nullptr);
    QTreeWidget* list = due->list();
    // The rectangle is in viewport coordinates, so the mouse events below go to the viewport and
    // not to the tree itself.
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    // A double click as the view receives it: a press, then the double click.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    auto* form = openWindow<LendingForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.editRecord, overdue);
    EXPECT_EQ(context.form.formMode, "Edit lending");
    EXPECT_EQ(form->control<QLineEdit>("itemname")->text(), "O'Brien's " + Emoji + " Tales");

    // With a form open, another loan does not take over its record.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_FALSE(due->openSelected());
    EXPECT_EQ(context.form.editRecord, overdue);

    form->control<NoDatePicker>("returnedon")->setText("05/03/2009");
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    // Read from the window opened before the save, so the list must have renewed itself. The
    // return date took the loan out of it.
    EXPECT_EQ(column(list, DueLoansWindow::Record), QStringList({sooner, later, undated}));
    EXPECT_FALSE(window->overdueIndicator()->isVisible());
}

TEST_F(DueLoansTest, AReminderIsStoredOnlyWhenTheMailProgramTookIt)
{
    DueLoansWindow* due = openDueList();
    ASSERT_NE(due, nullptr);
    due->list()->setCurrentItem(due->list()->topLevelItem(0));

    shell.succeed = false;
    EXPECT_FALSE(due->sendReminder());
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM emails"), "0");

    shell.succeed = true;
    due->reminderButton()->click();
    ASSERT_EQ(shell.urls.size(), 2);
    const QUrl mail = shell.urls.last();
    EXPECT_EQ(mail.path(), "zoe@example.org");
    // Decoded fully, so that the apostrophe and the emoji compare as plain text and not as percent
    // escapes.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
        "Please return (O'Brien's " + Emoji + " Tales)");
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM emails WHERE lendlink=?", {overdue}), "1");
    EXPECT_EQ(context.db.scalar("SELECT due FROM emails"), "01/03/2009");
    EXPECT_TRUE(context.db.scalar("SELECT body FROM emails").startsWith("Dear Zoë O'Lee,"));

    // A borrower the address book does not know gets no mail.
    due->list()->setCurrentItem(due->list()->topLevelItem(1));
    // Bo Ng's loans carry no loanee key. The address count stays at 2, so the mail program is not
    // even tried.
    EXPECT_FALSE(due->sendReminder());
    EXPECT_EQ(shell.urls.size(), 2);
    EXPECT_TRUE(messageField().contains("no e-mail address for Bo Ng"));
}

TEST_F(DueLoansTest, TheCalendarCommandWritesTheChosenFile)
{
    // The answer of the file dialog has to be set before the command asks for it.
    requesters.saveAnswer = folder.file("loans.ics");
    window->action(MainWindow::Command::ExportLoanCalendar)->trigger();
    ASSERT_EQ(requesters.saveCalls.size(), 1u);
    QFile file(requesters.saveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One event for each open loan with a date: overdue, sooner and later. The returned loan is
    // neither exported nor counted among those left out.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count("BEGIN:VEVENT"), 3);
    EXPECT_TRUE(messageField().contains("3 loan(s) exported to"));
    EXPECT_TRUE(messageField().contains("1 open loan(s) without a due date left out"));
}
