// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/FormRegistry.h"
#include "gui/forms/InventoryForm.h"
#include "gui/lookups/DocumentLookup.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Checks the inventory form, above all its list of linked documents, which the item stores in one
// doclink text as record numbers joined by "|". Tests create documents and items in the database,
// open a form on a row, add, remove or run links, then save and compare the stored doclink. Links
// shown in the form are not written before a save, and an unedited list is written back exactly as
// it was. A document whose file is missing still has a row, drawn in red. Files are launched
// through a recording shell, so the tests can see which paths were asked for.
const QString Prefix = QString::fromUtf8("<°)))o><²³");
// Has to equal the colour the lists use for a missing file, since the comparison is exact.
const QColor Red(248, 13, 7);

// Prepares a document folder and two documents, one with its file and one without, so that tests
// can meet both the plain and the red case.
class InventoryFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Ends in a slash because file names are appended to it directly, here and in the expected
        // launch path.
        docs = folder.path() + "/docs/";
        ASSERT_TRUE(QDir().mkpath(docs));
        receipt = addDocument("Receipt", "receipt.pdf", true);
        manual = addDocument("Manual", "manual.pdf", false); // its file is gone
        showTable("Inventory");
    }

    // Adds a document row and, if present is true, the file it points to. Without the file the row
    // is still complete, which is the state that the lists show in red. Returns the record number
    // for use in a doclink.
    QString addDocument(const QString& title, const QString& fileName, bool present)
    {
        if (present) {
            QFile file(docs + fileName);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
        }
        const TableInfo& documents = tableInfo(TableId::Documents);
        RecordValues document = emptyRecord(documents);
        document[documents.columnIndex("title")] = title;
        document[documents.columnIndex("filename")] = fileName;
        document[documents.columnIndex("directory")] = docs;
        document[documents.columnIndex("md5")] = title; // unique per document
        const SaveResult saved = insertRecord(context.db, documents, document);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        return saved.record;
    }

    // Stores an item with the given doclink exactly as passed, malformed or not, and shows the
    // table again so that the new row can be opened.
    QString addItem(const QString& name, const QString& doclink)
    {
        const TableInfo& inventory = tableInfo(TableId::Inventory);
        RecordValues item = emptyRecord(inventory);
        item[inventory.columnIndex("itemname")] = name;
        item[inventory.columnIndex("doclink")] = doclink;
        const SaveResult saved = insertRecord(context.db, inventory, item);
        EXPECT_TRUE(saved.ok);
        showTable("Inventory");
        return saved.record;
    }

    static QStringList rows(QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }

    // Both columns must be red; a row coloured in one column counts as not red.
    static bool red(QTreeWidget* list, int row)
    {
        return list->topLevelItem(row)->foreground(0).color() == Red
            && list->topLevelItem(row)->foreground(1).color() == Red;
    }

    void selectDocument(InventoryForm* form, int row)
    {
        form->linkedDocuments()->setCurrentItem(form->linkedDocuments()->topLevelItem(row));
    }

    QString docs;
    // Record numbers of the two documents as text, ready to be joined with "|".
    QString receipt;
    QString manual;
};

} // namespace

TEST_F(InventoryFormTest, AddingByTypingStoresMoneyAsTypedBoughtTodayAndDeletedZero)
{
    // The whole symbol of the user's currency, not its first letter.
    const QLocale before;
    // The form reads the currency symbol while it is being built, so the Swedish locale is needed
    // just for that call. It is put back before the first assertion, because a failing ASSERT
    // leaves the test at once and would pass the locale on to later tests.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    InventoryForm* form = openAdd<InventoryForm>();
    QLocale::setDefault(before);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new item to the inventory list");
    EXPECT_EQ(form->control<NoDatePicker>("boughton")->text(), "05/03/2009");
    for (const char* money : {"cost", "resale", "delivery", "tax"}) {
        // Each money field shares a parent with its symbol label, so the label is found from the
        // field.
        const auto* symbol = form->control(money)->parentWidget()->findChild<QLabel*>();
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->text(), "kr") << money;
    }
    EXPECT_EQ(form->control<QLineEdit>("cost")->alignment() & Qt::AlignRight, Qt::AlignRight);

    auto* name = form->control<QComboBox>("itemname");
    name->setFocus();
    // The keys go to the edit part of the combo, where typed text is recased.
    QTest::keyClicks(name->lineEdit(), "o'neil's lathe");
    form->control("cost")->setFocus();
    QTest::keyClicks(form->control("cost"), "1,234.50");
    alt(form, Qt::Key_S);
    ASSERT_TRUE(eventually([] { return openWindowCount<InventoryForm>() == 0; }));
    EXPECT_EQ(storedField(TableId::Inventory, "1", "itemname"), "O'neil's Lathe");
    // Money is kept as typed text: the comma and the trailing zero would be lost if it were turned
    // into a number.
    EXPECT_EQ(storedField(TableId::Inventory, "1", "cost"), "1,234.50");
    EXPECT_EQ(storedField(TableId::Inventory, "1", "boughton"), "05/03/2009");
    EXPECT_EQ(storedField(TableId::Inventory, "1", "doclink"), "");
    EXPECT_EQ(storedField(TableId::Inventory, "1", "status"), "");
    // Inventory marks an undeleted record with "0", where gadgets use "No".
    EXPECT_EQ(storedField(TableId::Inventory, "1", "deleted"), "0");

    form = openAdd<InventoryForm>();
    ASSERT_NE(form, nullptr);
    // The date filled in for a new item is just a suggestion. Once cleared, it must not come back
    // on saving.
    form->control<NoDatePicker>("boughton")->clearDate();
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Inventory, "2", "boughton"), "");
}

TEST_F(InventoryFormTest, LinkedDocumentsAreListedInOrderWithMissingFilesInRed)
{
    // Creating the document and then deleting its row yields a number that belongs to no document.
    const QString gone = addDocument("Gone", "gone.pdf", true);
    ASSERT_TRUE(context.db.exec("DELETE FROM documents WHERE record=?", {gone}));
    struct Case
    {
        QString doclink;
        QStringList titles;
        QString savedAfterAChange; // the doclink written when the list is edited
    };
    // Removing the first row of manual|receipt leaves the receipt. Of the doubled receipt one copy
    // goes and the other stays, and the trailing "|" disappears. In the third case "x" and the
    // deleted number get no row, so removing Manual empties the list and the unknown entries are
    // dropped with it.
    const Case cases[] = {
        {manual + "|" + receipt, {"Manual", "Receipt"}, receipt},
        {receipt + "|" + receipt + "|", {"Receipt", "Receipt"}, receipt},
        {"x|" + gone + "|" + manual, {"Manual"}, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.doclink.toStdString());
        const QString record = addItem("Lathe", test.doclink);
        // The item just added is in the last row; earlier rounds left their own "Lathe" rows above
        // it.
        InventoryForm* form = openEdit<InventoryForm>(list().rowCount() - 1);
        ASSERT_NE(form, nullptr);
        QTreeWidget* linked = form->linkedDocuments();
        EXPECT_EQ(rows(linked, 0), test.titles);
        for (int i = 0; i < linked->topLevelItemCount(); ++i)
            EXPECT_EQ(red(linked, i), linked->topLevelItem(i)->text(0) == "Manual");
        // Opened and saved unchanged: the links stay as stored, unknown numbers included.
        ASSERT_TRUE(form->save());
        EXPECT_EQ(storedField(TableId::Inventory, record, "doclink"), test.doclink);
        ASSERT_TRUE(eventually([] { return openWindowCount<InventoryForm>() == 0; }));

        // The form is opened a second time because the unchanged save and the edited one must
        // start from the same stored links.
        form = openEdit<InventoryForm>(list().rowCount() - 1);
        ASSERT_NE(form, nullptr);
        selectDocument(form, 0);
        alt(form, Qt::Key_D);
        EXPECT_EQ(messageField(), "Information: Linked document deleted from Lathesuccessfully");
        ASSERT_TRUE(form->save());
        EXPECT_EQ(storedField(TableId::Inventory, record, "doclink"), test.savedAfterAChange);
        ASSERT_TRUE(eventually([] { return openWindowCount<InventoryForm>() == 0; }));
    }
}

TEST_F(InventoryFormTest, LinkTwoDocumentsRemoveOneSaveAndReopen)
{
    const QString record = addItem("Lathe", "");
    InventoryForm* form = openEdit<InventoryForm>(0);
    ASSERT_NE(form, nullptr);
    alt(form, Qt::Key_A);
    auto* lookup = openWindow<DocumentLookup>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowTitle(), Prefix + "  Search documents");
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 0);
    // "Manual" contains an "a" and "Receipt" does not.
    QTest::keyClicks(lookup->searchField(), "a");
    ASSERT_EQ(rows(lookup->list(), 0), QStringList({"Manual"}));
    EXPECT_TRUE(red(lookup->list(), 0));
    lookup->searchField()->clear(); // every document
    ASSERT_EQ(rows(lookup->list(), 0), QStringList({"Receipt", "Manual"}));
    EXPECT_FALSE(red(lookup->list(), 0));

    // Sends Manual, Receipt and Manual again. The same document may be linked twice, and links
    // keep the order in which they were added.
    for (int row : {1, 0, 1}) {
        lookup->list()->setCurrentItem(lookup->list()->topLevelItem(row));
        ASSERT_TRUE(lookup->SendDocToInventory());
    }
    EXPECT_EQ(messageField(), "Information: Added: Manual to Lathe");
    EXPECT_EQ(rows(form->linkedDocuments(), 0), QStringList({"Manual", "Receipt", "Manual"}));
    // Row 2 is the second Manual. Deletion goes by row and not by document, so the first Manual
    // stays and the saved text is manual|receipt.
    selectDocument(form, 2);
    form->deleteLinkButton()->click();
    lookup->closeButton()->click();
    ASSERT_TRUE(eventually([] { return openWindowCount<DocumentLookup>() == 0; }));
    // Closing the lookup must leave its form open and still holding the form slot.
    EXPECT_TRUE(context.form.recordFormOpen(TableId::Inventory));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Inventory, record, "doclink"), manual + "|" + receipt);
    ASSERT_TRUE(eventually([] { return openWindowCount<InventoryForm>() == 0; }));

    form = openEdit<InventoryForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(rows(form->linkedDocuments(), 0), QStringList({"Manual", "Receipt"}));
    EXPECT_TRUE(red(form->linkedDocuments(), 0));
    // Removing a link and closing without saving keeps it.
    selectDocument(form, 0);
    form->DeleteLinkedDocument();
    form->closeForm();
    ASSERT_TRUE(eventually([] { return openWindowCount<InventoryForm>() == 0; }));
    EXPECT_EQ(storedField(TableId::Inventory, record, "doclink"), manual + "|" + receipt);
}

TEST_F(InventoryFormTest, TheDocumentLookupClosesWithItsForm)
{
    addItem("Lathe", "");
    InventoryForm* form = openEdit<InventoryForm>(0);
    ASSERT_NE(form, nullptr);
    // The QPointer becomes null once the lookup is destroyed, so the wait below needs no access to
    // a dead object.
    QPointer<DocumentLookup> lookup = form->openDocumentLookup();
    EXPECT_EQ(lookup->owner(), form);
    form->closeForm();
    ASSERT_TRUE(eventually([&] { return !lookup; }));
}

TEST_F(InventoryFormTest, RunStartsTheLinkedFileAndReportsWhatHappened)
{
    addItem("Lathe", receipt + "|" + manual);
    InventoryForm* form = openEdit<InventoryForm>(0);
    ASSERT_NE(form, nullptr);
    form->RunLinkedDocument(); // nothing selected
    EXPECT_TRUE(shell.runs.isEmpty());

    selectDocument(form, 0);
    alt(form, Qt::Key_R);
    // The path is the document's directory followed by its file name, without a separator being
    // added.
    EXPECT_EQ(shell.runs, QStringList({docs + "receipt.pdf"}));
    EXPECT_EQ(messageField(), "Information: receipt.pdf launched by system successfully");

    // Makes the next launches fail. The file of Manual is missing, but the launch is still
    // attempted and its outcome reported.
    shell.succeed = false;
    selectDocument(form, 1);
    form->runButton()->click();
    EXPECT_EQ(
        messageField(), "Error: no program on this computer opens this kind of file: manual.pdf");

    // A document deleted meanwhile starts nothing.
    ASSERT_TRUE(context.db.exec("DELETE FROM documents"));
    form->RunLinkedDocument();
    // The two runs are the receipt and the failed manual. The row is still selected, so the third
    // call must have looked the document up again and stopped when it found none.
    EXPECT_EQ(shell.runs.size(), 2);
}

TEST_F(InventoryFormTest, ClearEmptiesTheLinksAndAFailedDocumentQueryKeepsThem)
{
    const QString record = addItem("Lathe", receipt + "|" + manual);
    InventoryForm* form = openEdit<InventoryForm>(0);
    ASSERT_NE(form, nullptr);
    alt(form, Qt::Key_C);
    EXPECT_EQ(form->linkedDocuments()->topLevelItemCount(), 0);
    EXPECT_EQ(form->control<QComboBox>("itemname")->currentText(), "");
    ASSERT_TRUE(form->save());
    // Clearing counts as an edit of the list, so the old links are replaced by an empty text
    // instead of being kept.
    EXPECT_EQ(storedField(TableId::Inventory, record, "doclink"), "");
    ASSERT_TRUE(eventually([] { return openWindowCount<InventoryForm>() == 0; }));

    // While the document table cannot be read, each link stays as a row of its own.
    ASSERT_TRUE(context.db.exec("UPDATE inventory SET doclink=?", {receipt + "|" + manual}));
    // Renaming the table makes each document query fail, which differs from a query that works and
    // finds nothing.
    ASSERT_TRUE(context.db.exec("ALTER TABLE documents RENAME TO moved"));
    form = openEdit<InventoryForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(messageField().startsWith("Error: "));
    // Titles cannot be read now, so column 1 shows the stored numbers, which keeps the rows
    // distinct and removable.
    EXPECT_EQ(rows(form->linkedDocuments(), 1), QStringList({receipt, manual}));
    selectDocument(form, 1);
    form->DeleteLinkedDocument();
    ASSERT_TRUE(form->save());
    // The remaining link survives the save. Treating the failed query as "no documents" would have
    // wiped both.
    EXPECT_EQ(storedField(TableId::Inventory, record, "doclink"), receipt);
}

TEST_F(InventoryFormTest, TheViewShowsTheItemWithoutLinksAndWithItsCommandsDisabled)
{
    addItem("Lathe", receipt);
    RecordForm* view = openItemView(window->services(), TableId::Inventory, "1",
        Prefix + "  This inventory has been borrowed by []", window.get());
    auto* form = qobject_cast<InventoryForm*>(view);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(activated(form));
    // Unlike a form opened for editing, the view does not take the form slot.
    EXPECT_FALSE(context.form.formOpen);
    EXPECT_EQ(form->control<QComboBox>("itemname")->currentText(), "Lathe");
    // The item does have a link to the receipt, but the view leaves the list empty.
    EXPECT_EQ(form->linkedDocuments()->topLevelItemCount(), 0);
    for (QPushButton* button : {form->linkButton(), form->deleteLinkButton(), form->runButton(),
             form->commandButton(FormCommand::Save), form->commandButton(FormCommand::Clear),
             form->commandButton(FormCommand::Picture), form->commandButton(FormCommand::Note)})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // The shortcut must be dead along with its button, so no lookup opens.
    alt(form, Qt::Key_A);
    EXPECT_EQ(openWindowCount<DocumentLookup>(), 0);

    // A gone item opens with empty fields (no date of today either).
    RecordForm* gone
        = openItemView(window->services(), TableId::Inventory, "77", "gone", window.get());
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->control<QComboBox>("itemname")->currentText(), "");
    EXPECT_EQ(gone->control<NoDatePicker>("boughton")->text(), "");
    // Batteries have no item view, so the caller gets a null pointer and has to check for it.
    EXPECT_EQ(
        openItemView(window->services(), TableId::Batteries, "1", "x", window.get()), nullptr);
}
