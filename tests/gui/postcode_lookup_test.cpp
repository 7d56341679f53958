// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/postcodes/PostcodeList.h"
#include "gui/forms/AddressForm.h"
#include "gui/lookups/PostcodeLookup.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Runs the postcode import and the postcode search through the application's windows, then checks
// the database, the message field and the address form. Most tests import a small file, open an
// address form, open the lookup from it, type a search and paste a row into the form. The order
// matters: the lookup is opened by a key sent to the form, and pasting needs the form slot to be
// held. The requester's answer and the recorded questions stay set from one step to the next.
class PostcodeLookupTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        showTable("Addresses");
    }

    // Imports a postcode file through the main window's "Update postcode database", the file
    // picked by the user.
    void importFile(const QByteArray& bytes)
    {
        const QString path = folder.file("postcodes.txt");
        ASSERT_TRUE(writeFile(path, bytes));
        requesters.answer = path;
        // Callers read the row count and the message straight afterwards, so they rely on the
        // import being over when trigger() returns.
        window->postcodeAction()->trigger();
    }

    int postcodeRows() { return context.db.scalar("SELECT count(*) FROM postcodes").toInt(); }

    AddressForm* openAddForm()
    {
        window->SelectAddMode();
        AddressForm* form = openWindow<AddressForm>();
        EXPECT_TRUE(activated(form));
        return form;
    }

    PostcodeLookup* openLookup(AddressForm* form)
    {
        QTest::keyClick(form->control("first"), Qt::Key_A, Qt::AltModifier);
        PostcodeLookup* lookup = openWindow<PostcodeLookup>();
        EXPECT_TRUE(activated(lookup));
        return lookup;
    }

    // Column 1 holds the suburb. The texts keep the order of the list, so comparing them checks
    // the sorting as well as the matches.
    static QStringList suburbs(PostcodeLookup* lookup)
    {
        QStringList texts;
        for (int i = 0; i < lookup->list()->topLevelItemCount(); ++i)
            texts << lookup->list()->topLevelItem(i)->text(1);
        return texts;
    }

    static void doubleClickRow(PostcodeLookup* lookup, int row)
    {
        QTreeWidget* list = lookup->list();
        list->setCurrentItem(list->topLevelItem(row));
        // Measured after the row is made current, which can scroll the list. The rectangle is in
        // viewport coordinates, so the clicks go to the viewport rather than to the tree itself.
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // A double click is a click and then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static QString shown(AddressForm* form, const QString& column)
    {
        if (auto* combo = form->control<QComboBox>(column))
            return combo->currentText();
        return form->control<QLineEdit>(column)->text();
    }
};

} // namespace

TEST_F(PostcodeLookupTest, CtrlPReplacesTheListFromThePickedFile)
{
    ASSERT_TRUE(writeFile(folder.file("old.txt"), "9999,OLD,XX\n"));
    requesters.answer = folder.file("old.txt");
    ASSERT_TRUE(activated(window.get()));
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(postcodeRows(), 1);
    // Two rows afterwards, not three, show that the old postcode is gone. Quoted fields, CRLF line
    // ends and a blank line are accepted, and the blank line is not reported as unusable.
    importFile("\"2600\",\"O'CONNOR\",\"ACT\"\r\n\r\n2000,SYDNEY,NSW\r\n");
    EXPECT_EQ(requesters.lastAsked(),
        QStringList({"Select postcode file", "",
            "Postcode lists (*.csv *.txt)|*.csv;*.txt|"
            "All files (*.*)|*.*"}));
    EXPECT_EQ(postcodeRows(), 2);
    EXPECT_EQ(messageField(), "Information: 2 postcodes imported");

    // Cancelling the requester and a file that is no text both leave the list alone.
    requesters.answer.clear();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    // The length is given because the text holds a zero byte; without it the array would end after
    // SYD and the file would look like plain text.
    importFile(QByteArray("2000,SYD\0NEY\n", 13));
    EXPECT_TRUE(messageField().startsWith("Error: "));
    EXPECT_EQ(postcodeRows(), 2);
}

TEST_F(PostcodeLookupTest, AFileWithoutUsableLinesOrAMuchShorterOneKeepsTheList)
{
    importFile("2000,SYDNEY,NSW\n2600,BARTON,ACT\n2601,ACTON,ACT\n2602,AINSLIE,ACT\n");
    ASSERT_EQ(postcodeRows(), 4);

    for (const QByteArray& unusable : {QByteArray(), QByteArray("\r\n\r\n"),
             QByteArray("postcode,suburb\n"), QByteArray("1,ONE\nTOO-LONG-CODE,X\n")}) {
        importFile(unusable);
        EXPECT_EQ(postcodeRows(), 4) << unusable.constData();
        EXPECT_TRUE(messageField().startsWith("Error: There is no usable postcode line"))
            << messageField().toStdString();
    }
    // These files would bring the list down to nothing, yet they are turned away as errors before
    // the question about a shorter list comes up.
    EXPECT_TRUE(messages.questions.isEmpty());

    // Down to one postcode: asked first, and No keeps the list.
    importFile("3053,CARLTON,VIC\n");
    EXPECT_EQ(messages.questions, QStringList{"Replace 4 postcodes with 1?"});
    EXPECT_EQ(postcodeRows(), 4);
    EXPECT_EQ(messageField(), "Information: The postcode list was kept as it was.");
    // The same file goes in once the answer is Yes. The answer stays Yes from here on, so a later
    // question shows only in messages.questions.
    messages.confirmAnswer = true;
    importFile("3053,CARLTON,VIC\n");
    EXPECT_EQ(postcodeRows(), 1);

    // Half as long is not asked about; the lines left out are named.
    messages.questions.clear();
    importFile("3053,CARLTON,VIC\n30,SHORT,VIC\n3000,MELBOURNE,VIC\n");
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(postcodeRows(), 2);
    // 30,SHORT,VIC is the second of the three lines, counted from one. The message is an Error
    // although the other two lines were imported.
    EXPECT_EQ(messageField(), "Error: 2 postcodes imported, 1 unusable line left out (line 2)");

    // A named pipe is refused at once.
    requesters.answer = makeFifo(folder, "postcodes.csv");
    // The path is handed over directly, as importFile would write a regular file. Opening a pipe
    // that nobody writes to can block, so the refusal has to come before any read.
    window->postcodeAction()->trigger();
    EXPECT_EQ(messageField(), "Error: postcodes.csv is a named pipe, not a file; it was not read.");
    EXPECT_EQ(postcodeRows(), 2);
}

TEST_F(PostcodeLookupTest, TheAustralianListPastesTheSuburbStateAndPostcodeOfItsRow)
{
    const QString path = corporaPath("au-postcodes/australian_postcodes_2020-11-15.csv");
    if (path.isEmpty())
        GTEST_SKIP() << "the Australian postcode list is not there";
    requesters.answer = path;
    window->postcodeAction()->trigger();
    EXPECT_EQ(messageField(), "Information: 18275 postcodes imported");

    AddressForm* form = openAddForm();
    ASSERT_NE(form, nullptr);
    PostcodeLookup* lookup = openLookup(form);
    ASSERT_NE(lookup, nullptr);
    QTest::keyClicks(lookup->searchField(), "3053");
    // Both suburbs share the postcode, so the row clicked, not the code typed, decides what the
    // form gets. Row 0 gives Carlton, with the capitals of the list turned into mixed case.
    ASSERT_EQ(suburbs(lookup), QStringList({"CARLTON", "CARLTON SOUTH"}));
    doubleClickRow(lookup, 0);
    EXPECT_EQ(shown(form, "postcode"), "3053");
    EXPECT_EQ(shown(form, "suburb"), "Carlton");
    EXPECT_EQ(shown(form, "state"), "Vic");
}

TEST_F(PostcodeLookupTest, SearchesAsTypedAndPastesMixedCaseIntoTheAddressForm)
{
    importFile(
        "2600,O'CONNOR,ACT\n2000,SYDNEY,NSW\n2060,NORTH SYDNEY,NSW\n0870,ALICE SPRINGS,NT\n");
    AddressForm* form = openAddForm();
    ASSERT_NE(form, nullptr);
    PostcodeLookup* lookup = openLookup(form);
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowTitle(),
        QString::fromUtf8("<°)))o><²³  Search the Australian postcode database"));
    EXPECT_EQ(messageField(), "Information: " + lookup->windowTitle());
    EXPECT_EQ(lookup->fieldSelector()->currentText(), "All fields");
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 0);

    QTest::keyClicks(lookup->searchField(), "sydney");
    EXPECT_EQ(suburbs(lookup), QStringList({"SYDNEY", "NORTH SYDNEY"}));
    // Changing the field alone does not search; the next keystroke does, sorted by suburb.
    lookup->fieldSelector()->setCurrentIndex(3);
    EXPECT_EQ(suburbs(lookup).size(), 2);
    lookup->searchField()->clear();
    // No suburb in the file contains "ns", so both rows can only match through their state, NSW.
    QTest::keyClicks(lookup->searchField(), "ns");
    EXPECT_EQ(suburbs(lookup), QStringList({"NORTH SYDNEY", "SYDNEY"}));

    lookup->searchField()->clear();
    lookup->fieldSelector()->setCurrentIndex(0);
    QTest::keyClicks(lookup->searchField(), "o'c");
    ASSERT_EQ(suburbs(lookup), QStringList({"O'CONNOR"}));
    doubleClickRow(lookup, 0);
    EXPECT_EQ(shown(form, "postcode"), "2600");
    // Only the first letter of the word is raised, so the c after the apostrophe stays small. The
    // state ACT becomes Act in the same way.
    EXPECT_EQ(shown(form, "suburb"), "O'connor");
    EXPECT_EQ(shown(form, "state"), "Act");
    EXPECT_TRUE(lookup->isVisible());

    // Closing the lookup leaves the form as it was, so the pasted place can be saved.
    lookup->closeButton()->click();
    ASSERT_TRUE(eventually([] { return openWindow<PostcodeLookup>() == nullptr; }));
    EXPECT_TRUE(context.form.recordFormOpen(TableId::Addresses));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Addresses, "1", "suburb"), "O'connor");
    EXPECT_EQ(storedField(TableId::Addresses, "1", "postcode"), "2600");
}

TEST_F(PostcodeLookupTest, PastesNothingOnceTheAddressFormIsClosed)
{
    importFile("2000,SYDNEY,NSW\n");
    AddressForm* form = openAddForm();
    ASSERT_NE(form, nullptr);
    PostcodeLookup* lookup = openLookup(form);
    ASSERT_NE(lookup, nullptr);
    QTest::keyClicks(lookup->searchField(), "2000");
    ASSERT_EQ(lookup->list()->topLevelItemCount(), 1);
    lookup->list()->setCurrentItem(lookup->list()->topLevelItem(0));
    context.form.reset(); // the address form no longer holds the form slot
    EXPECT_FALSE(lookup->SelectPostCodePasteMode());
    // Only the slot was emptied. The form's widgets are still there to be read, and the postcode
    // in them is still blank.
    EXPECT_EQ(shown(form, "postcode"), "");
}

TEST_F(PostcodeLookupTest, ADatabaseWithoutAPostcodeListSaysSoOnce)
{
    AddressForm* form = openAddForm();
    ASSERT_NE(form, nullptr);
    PostcodeLookup* lookup = openLookup(form);
    ASSERT_NE(lookup, nullptr);
    QTest::keyClicks(lookup->searchField(), "2");
    EXPECT_EQ(messageField(), "Error: no such table: postcodes");
    // Another message is put in place so that a second report of the same error would be seen
    // overwriting it.
    window->status().SetStat("something else", StatusKind::Info);
    QTest::keyClicks(lookup->searchField(), "0");
    EXPECT_EQ(messageField(), "Information: something else");
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 0);

    // Its update button imports a list, which the lookup then shows.
    const QString path = folder.file("postcodes.txt");
    ASSERT_TRUE(writeFile(path, "2000,SYDNEY,NSW\n"));
    requesters.answer = path;
    // The search field still holds "20", which matches 2000, so the row appears without another
    // keystroke.
    lookup->actionButton()->click();
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 1);
}
