// SPDX-License-Identifier: GPL-3.0-or-later
// The master list and its count follow every change of the listed table at once: a batch
// import, a vCard import, and a change of the search bar's field or operator. The imports run
// with the searches in the background, as in the running program: "at once" means listed
// before the command returns.
#include "support/FormFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTableView>

using namespace quorvex;
using namespace quorvex::test;

namespace {

class ListFollowsChanges : public FormFixture
{
protected:
    // Shows a table, then lets searches run in the background from there on.
    void listTable(const QString& title)
    {
        showTable(title);
        window->list().setBackgroundSearches(true);
    }

    QString countField() const { return window->status().fieldText(StatusBar::CountField); }

    QStringList listedTitles()
    {
        QStringList titles;
        for (int row = 0; row < list().rowCount(); ++row)
            titles << list().cellText(row, 0);
        return titles;
    }

    // Ten files of different contents in a folder of their own.
    QString tenDocuments()
    {
        const QString docs = folder.path() + "/docs/";
        EXPECT_TRUE(QDir().mkpath(docs));
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(writeFile(docs + QString("letter %1.txt").arg(i), QByteArray::number(i)));
        return docs;
    }

    // Ctrl+B, which imports whatever table is listed.
    void batchImport(const QString& docs)
    {
        requesters.folder = docs;
        ASSERT_TRUE(activated(window.get()));
        QTest::keyClick(window->searchText(), Qt::Key_B, Qt::ControlModifier);
        ASSERT_EQ(openWindowCount<QProgressDialog>(), 0);
    }
};

} // namespace

TEST_F(ListFollowsChanges, ABatchImportOfTenFilesListsTheTenDocumentsAtOnce)
{
    insertNamed(TableId::Documents, {{"title", "Older letter"}, {"md5", "stored before"}});
    listTable("Documents");
    ASSERT_EQ(list().rowCount(), 1);

    batchImport(tenDocuments());
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM documents"), "11");
    EXPECT_FALSE(window->list().isSearching());
    EXPECT_EQ(list().rowCount(), 11);
    EXPECT_TRUE(listedTitles().contains("letter 9")) << listedTitles().join(", ").toStdString();
    EXPECT_EQ(countField(), "11 Items");
    EXPECT_TRUE(messageField().startsWith("Information: Batch import of 10 files: 10 new"))
        << messageField().toStdString();
}

TEST_F(ListFollowsChanges, AnImportIntoAnotherTableLeavesTheListedRowsAndTheirCount)
{
    insertNamed(TableId::Books, {{"title", "Dune"}});
    insertNamed(TableId::Books, {{"title", "Emma"}});
    listTable("Books");

    // The import counts the files where the list's count belongs while it runs; the list's
    // own count comes back after.
    batchImport(tenDocuments());
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM documents"), "10");
    EXPECT_EQ(listedTitles(), QStringList({"Dune", "Emma"}));
    EXPECT_EQ(countField(), "2 Items");
}

TEST_F(ListFollowsChanges, AVCardImportListsItsAddressesInPlaceAndKeepsTheHighlight)
{
    insertNamed(
        TableId::Addresses, {{"first", "Zoe"}, {"last", "Zwart"}, {"displayas", "Zwart, Zoe"}});
    insertNamed(TableId::Addresses, {{"first", "Bo"}, {"last", "Berg"}, {"displayas", "Berg, Bo"}});
    listTable("Addresses");
    ASSERT_EQ(list().rowCount(), 2);
    window->list().highlightRow(list().rowOfRecord("1"));

    const QString file = folder.file("friends.vcf");
    ASSERT_TRUE(writeFile(file,
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Moss\r\nN:Moss;Cy;;;\r\nEND:VCARD\r\n"));
    requesters.answer = file;
    window->action(MainWindow::Command::ImportVCard)->trigger();

    EXPECT_FALSE(window->list().isSearching());
    ASSERT_EQ(list().rowCount(), 4);
    EXPECT_EQ(countField(), "4 Items");
    // In the list's own order, not appended at its end.
    QStringList records;
    for (int row = 0; row < list().rowCount(); ++row)
        records << list().recordAt(row);
    EXPECT_EQ(records.last(), "1") << records.join(", ").toStdString();
    EXPECT_EQ(list().recordAt(window->list().highlightedRow()), "1");
}

TEST_F(ListFollowsChanges, ChangingTheSearchFieldOrTheOperatorSearchesAgain)
{
    insertNamed(TableId::Books, {{"title", "Dune"}, {"author", "Frank Herbert"}});
    insertNamed(TableId::Books, {{"title", "Emma"}, {"author", "Jane Austen"}});
    insertNamed(TableId::Books, {{"title", "Jane Eyre"}, {"author", "Charlotte Bronte"}});
    showTable("Books");
    ASSERT_TRUE(activated(window.get()));
    QTest::keyClicks(window->searchText(), "Jane");
    ASSERT_EQ(listedTitles(), QStringList({"Emma", "Jane Eyre"}));

    // The user picks with the keyboard, as with the mouse: each pick searches at once.
    struct Pick
    {
        QComboBox* selector;
        QString picked;
        QStringList listed;
        QString count;
    };
    const Pick picks[] = {
        {window->fieldSelector(), "Book title", {"Jane Eyre"}, "1 Item"},
        {window->fieldSelector(), "Author", {"Emma"}, "1 Item"},
        {window->operatorSelector(), "Equal to", {}, "0 Item"},
        {window->operatorSelector(), "Does not equal", {"Dune", "Emma", "Jane Eyre"}, "3 Items"},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.picked.toStdString());
        pick.selector->setFocus();
        QTest::keyClick(pick.selector, Qt::Key_Down);
        ASSERT_EQ(pick.selector->currentText(), pick.picked);
        EXPECT_EQ(listedTitles(), pick.listed);
        EXPECT_EQ(countField(), pick.count);
    }
}

TEST_F(ListFollowsChanges, ADeleteReadsTheListAgainWithoutMovingIt)
{
    for (int i = 0; i < 60; ++i)
        insertNamed(TableId::Books, {{"title", QString("Book %1").arg(i, 2, 10, QChar('0'))}});
    listTable("Books");
    QTableView* view = window->masterList();
    view->scrollTo(list().index(30, 0), QAbstractItemView::PositionAtTop);
    const QString top = list().recordAt(view->rowAt(0));
    window->list().highlightRow(35);
    const QString deleted = list().recordAt(35);

    window->SelectDeleteMode();
    EXPECT_FALSE(window->list().isSearching());
    EXPECT_EQ(list().rowCount(), 59);
    EXPECT_EQ(list().rowOfRecord(deleted), -1);
    EXPECT_EQ(countField(), "59 Items");
    EXPECT_EQ(window->list().highlightedRow(), -1);
    EXPECT_EQ(list().recordAt(view->rowAt(0)), top);
}
