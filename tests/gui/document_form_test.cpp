// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/Fingerprint.h"
#include "core/text/Dates.h"
#include "gui/forms/DocumentForm.h"
#include "gui/forms/DocumentRun.h"
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

const QString Prefix = QString::fromUtf8("<°)))o><²³");

// Makes repeatable content: seed 'a' gives the letters a to q over and over. Different seeds give
// different content, which matters because two records may not share a fingerprint.
QByteArray bytes(qsizetype size, char seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(seed + i % 17);
    return data;
}

// Fixture with a base folder for documents. With the preferences set here, an import takes
// category and subcategory from the folder levels below the base folder, and the owner from the
// base owner name.
class DocumentFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The closing slash is part of the value: tests append file names directly, and the stored
        // directory ends in a slash too.
        docs = QDir(folder.path()).absolutePath() + "/docs/";
        ASSERT_TRUE(QDir().mkpath(docs + "Taxes/2008"));
        context.prefs.baseDocumentDir = docs;
        context.prefs.useBaseForCategories = 1;
        context.prefs.baseOwnerName = "Jo O'Neil";
        context.prefs.useBaseOwner = 1;
    }

    // Stores a document record for a file as an import would.
    QString storeDocument(const QString& dir, const QString& name, const QByteArray& content,
        const QString& category = {}, const QString& subcategory = {})
    {
        // The file must exist before the record is built, because MD5PartCheck below reads it.
        // EXPECT is used since ASSERT cannot return from a function that yields a value.
        EXPECT_TRUE(writeFile(dir + name, content));
        // The values go in by position, so their order must follow the table's columns. The size
        // is a fixed text whatever the content.
        return insert(TableId::Documents,
            {"01/01/2009", "00/00/0000", "P01012009101010", name, "", "Yes", category, subcategory,
                "", name, dir, "1 KB", MD5PartCheck(dir + name), "01/01/2009", "01/01/2009",
                "01/01/2009", "0", "0", "0", "0", "1", "No"});
    }

    // Reads a field as text whether it is a combo box or a line edit. A name that is neither would
    // dereference null.
    static QString field(DocumentForm* form, const char* name)
    {
        if (auto* combo = form->control<QComboBox>(name))
            return combo->currentText();
        return form->control<QLineEdit>(name)->text();
    }

    static QColor stateColour(DocumentForm* form)
    {
        return form->stateLine()->palette().color(QPalette::WindowText);
    }

    QString docs;
};

} // namespace

// Follows one file through import and saving, then imports it again to meet the duplicate check,
// and ends with two requester answers that must leave the form alone.
TEST_F(DocumentFormTest, ImportFillsEveryValueAndSavingStoresANewRecord)
{
    ASSERT_TRUE(writeFile(docs + "Taxes/2008/it's return.tar.gz", bytes(60000, 'a')));
    showTable("Documents");
    DocumentForm* form = openAdd<DocumentForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new document to the document list");
    EXPECT_EQ(context.form.formMode, "Add Document");
    ASSERT_NE(form->findChild<QTabWidget*>(), nullptr);
    EXPECT_EQ(form->findChild<QTabWidget*>()->tabText(0), "Document information");
    EXPECT_EQ(form->findChild<QTabWidget*>()->tabText(1), "System information");
    EXPECT_EQ(form->control<QComboBox>("active")->count(), 2);

    // The requester hands back this path as soon as the form asks, so it has to be set before
    // Alt+I.
    requesters.answer = docs + "Taxes/2008/it's return.tar.gz";
    QTest::keyClick(form, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(requesters.lastAsked().value(0), "Import document");
    EXPECT_EQ(field(form, "added"), "05/03/2009");
    EXPECT_EQ(field(form, "lastrun"), "00/00/0000");
    EXPECT_TRUE(field(form, "docnum").startsWith("P"));
    // A P and 14 more characters, the same shape as P01012009101010 in storeDocument.
    EXPECT_EQ(field(form, "docnum").size(), 15);
    // Only the last extension is cut off, so .gz goes and .tar stays.
    EXPECT_EQ(field(form, "title"), "it's return.tar");
    EXPECT_EQ(field(form, "owner"), "Jo O'Neil");
    // The file lies in Taxes/2008 below the base folder: the first level becomes the category, the
    // second the subcategory.
    EXPECT_EQ(field(form, "category"), "Taxes");
    EXPECT_EQ(field(form, "subcategory"), "2008");
    EXPECT_EQ(field(form, "filename"), "it's return.tar.gz");
    EXPECT_EQ(field(form, "directory"), docs + "Taxes/2008/");
    // 60000 bytes divided by 1024 are 58.59.
    EXPECT_EQ(field(form, "filesize"), "58.59 KB");
    EXPECT_EQ(field(form, "md5"), MD5PartCheck(docs + "Taxes/2008/it's return.tar.gz"));
    // The file was written a moment ago, so this is the computer's real date, while the added date
    // above is the fixed day 05/03/2009.
    EXPECT_EQ(field(form, "modified"), formatDate(QDate::currentDate()));
    EXPECT_TRUE(form->control<QCheckBox>("normal")->isChecked());
    EXPECT_FALSE(form->control<QCheckBox>("hidden")->isChecked());
    EXPECT_TRUE(form->control<QLineEdit>("md5")->isReadOnly());

    form->control<QComboBox>("active")->setCurrentText("Yes");
    ASSERT_TRUE(form->save());
    // The table was empty before, so the last row is the record just saved.
    const QString record = list().recordAt(list().rowCount() - 1);
    EXPECT_EQ(storedField(TableId::Documents, record, "title"), "it's return.tar");
    EXPECT_EQ(storedField(TableId::Documents, record, "directory"), docs + "Taxes/2008/");
    EXPECT_EQ(storedField(TableId::Documents, record, "deleted"), "No");
    EXPECT_EQ(storedField(TableId::Documents, record, "active"), "Yes");

    // A second record with the same fingerprint is refused and the form stays open.
    form = openAdd<DocumentForm>();
    requesters.answer = docs + "Taxes/2008/it's return.tar.gz";
    ImportDocument(*form);
    EXPECT_FALSE(form->save());
    // The refusal comes from the database's uniqueness rule, whose wording reaches the message
    // field.
    EXPECT_TRUE(messageField().contains("UNIQUE")) << messageField().toStdString();
    EXPECT_TRUE(form->isVisible());
    // A cancelled requester and a named pipe change nothing; the pipe is named as such.
    form->control<QLineEdit>("title")->setText("kept");
    requesters.answer.clear();
    ImportDocument(*form);
    EXPECT_EQ(field(form, "title"), "kept");
    // Opening a named pipe for reading normally blocks until something writes to it, so the import
    // has to recognise it before reading.
    requesters.answer = makeFifo(folder, "pipe.pdf");
    ImportDocument(*form);
    EXPECT_EQ(field(form, "title"), "kept");
    EXPECT_EQ(messageField(), "Error: pipe.pdf is a named pipe, not a file; it was not read.");
}

// Stores four files with their fingerprints, changes three of them on disk, and checks what the
// form says about each when it opens.
TEST_F(DocumentFormTest, TheStateLineTellsMissingOkayAndChangedFiles)
{
    storeDocument(docs, "a missing.txt", "gone");
    storeDocument(docs, "b okay.txt", bytes(60000, 'b'));
    storeDocument(docs, "c changed.txt", bytes(60000, 'c'));
    storeDocument(docs, "d tail.txt", bytes(60000, 'd'));
    // Kept to show later that opening and closing the form leaves the stored fingerprint alone.
    const QString changedMd5Before = storedField(TableId::Documents, "3", "md5");
    QFile::remove(docs + "a missing.txt");
    QByteArray head = bytes(60000, 'c');
    // Byte 10 lies within the fingerprinted part, so this single change is noticed. The one at
    // byte 55000 below is not, and record 4 still counts as okay.
    head[10] = 'Z';
    ASSERT_TRUE(writeFile(docs + "c changed.txt", head));
    QByteArray tail = bytes(60000, 'd');
    tail[55000] = 'Z'; // beyond the fingerprinted part
    ASSERT_TRUE(writeFile(docs + "d tail.txt", tail));
    showTable("Documents");
    ASSERT_EQ(list().rowCount(), 4);

    struct Case
    {
        const char* record;
        const char* state;
        QColor colour;
    };
    const Case cases[] = {
        {"1", "< Document missing! >", QColor(253, 2, 2)},
        {"2", "< Document okay! >", QColor(22, 56, 233)},
        {"3", "< Document changed! >", QColor(253, 2, 2)},
        {"4", "< Document okay! >", QColor(22, 56, 233)},
    };
    for (const Case& c : cases) {
        // The row is looked up by record number, so the test does not depend on the list's
        // sorting. The loop has no end of its own: the record must be in the list.
        int row = 0;
        while (list().recordAt(row) != c.record)
            ++row;
        DocumentForm* form = openEdit<DocumentForm>(row);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->stateLine()->text(), c.state) << c.record;
        EXPECT_EQ(stateColour(form), c.colour) << c.record;
        if (QString(c.record) == "1") {
            // With no file to read, the form goes on showing the stored fingerprint.
            EXPECT_EQ(field(form, "md5"), storedField(TableId::Documents, "1", "md5"));
        }
        if (QString(c.record) == "3") {
            // The form already shows the new fingerprint and date, though nothing has been saved
            // yet.
            EXPECT_EQ(field(form, "md5"), MD5PartCheck(docs + "c changed.txt"));
            EXPECT_EQ(field(form, "modified"), formatDate(QDate::currentDate()));
        }
        form->closeForm();
        // Closing may take effect later, so the next case waits until the window is gone.
        ASSERT_TRUE(eventually([] { return openWindowCount<DocumentForm>() == 0; }));
    }
    // Closing wrote nothing; saving the changed document writes its new fingerprint.
    EXPECT_EQ(storedField(TableId::Documents, "3", "md5"), changedMd5Before);
    int row = 0;
    while (list().recordAt(row) != "3")
        ++row;
    ASSERT_TRUE(openEdit<DocumentForm>(row)->save());
    EXPECT_EQ(storedField(TableId::Documents, "3", "md5"), MD5PartCheck(docs + "c changed.txt"));
    EXPECT_EQ(storedField(TableId::Documents, "3", "modified"), formatDate(QDate::currentDate()));
}

TEST_F(DocumentFormTest, ClearEmptiesTheFirstPageButTheNoteAndCategoryPicksRefillSubcategories)
{
    storeDocument(docs, "one.txt", "1", "Taxes", "2008");
    storeDocument(docs, "two.txt", "2", "Taxes", "2009");
    storeDocument(docs, "three.txt", "3", "Bills", "Power");
    storeDocument(docs, "four.txt", "4", "Empty", "");
    showTable("Documents");
    DocumentForm* form = openEdit<DocumentForm>(0);
    ASSERT_NE(form, nullptr);
    auto* category = form->control<QComboBox>("category");
    auto* subcategory = form->control<QComboBox>("subcategory");
    // Opening the form does not fill the subcategory list; picking a category does.
    EXPECT_EQ(subcategory->count(), 0);

    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the signal is emitted by hand. The text must be among the offered values.
    const auto pick = [&](const QString& text) {
        category->setCurrentIndex(int(offeredValues(category).indexOf(text)));
        emit category->activated(category->currentIndex());
    };
    pick("Taxes");
    ASSERT_EQ(subcategory->count(), 2);
    EXPECT_EQ(subcategory->itemText(0), "2008");
    EXPECT_EQ(subcategory->itemText(1), "2009");
    // The only record in this category has an empty subcategory, which is not offered as a choice.
    pick("Empty");
    EXPECT_EQ(subcategory->count(), 0);
    // Leaves one entry, Power, which must still be there after the category text is emptied.
    pick("Bills");
    category->setEditText("");
    form->SetSubCategoryChoices();
    EXPECT_EQ(subcategory->count(), 1); // an empty category keeps the list

    const QString stateLine = form->stateLine()->text();
    // Alt+C empties the eight fields checked first. The values that describe the file stay, as do
    // the state line and the edit mode.
    QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
    for (const char* name :
        {"added", "lastrun", "docnum", "title", "owner", "active", "category", "subcategory"})
        EXPECT_EQ(field(form, name), "") << name;
    for (const char* name : {"filename", "directory", "md5"})
        EXPECT_NE(field(form, name), "") << name;
    EXPECT_EQ(form->stateLine()->text(), stateLine);
    EXPECT_EQ(context.form.formMode, "Edit Document");
}

// Covers the three outcomes of relinking: the same file in another folder, a file of the same name
// with other content, and no file at all.
TEST_F(DocumentFormTest, RelinkFindsAMovedFileBelowTheBaseFolder)
{
    const QByteArray content = bytes(100, 'q');
    storeDocument(docs, "moved.pdf", content);
    // The extra byte gives this record a fingerprint of its own.
    storeDocument(docs, "edited.pdf", content + "x");
    ASSERT_TRUE(QFile::rename(docs + "moved.pdf", docs + "Taxes/2008/moved.pdf"));
    ASSERT_TRUE(QFile::remove(docs + "edited.pdf"));
    ASSERT_TRUE(writeFile(docs + "Taxes/edited.pdf", "new words"));
    showTable("Documents");

    // With two records, the other one is always in row 1 - row.
    int row = list().recordAt(0) == "1" ? 0 : 1;
    DocumentForm* form = openEdit<DocumentForm>(row);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->stateLine()->text(), "< Document missing! >");
    QTest::keyClick(form, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(field(form, "directory"), docs + "Taxes/2008/");
    // The moved file still has its old fingerprint, hence okay. The second file is found by name
    // but holds other words, so it is reported as changed and the form takes over its new
    // fingerprint.
    EXPECT_EQ(form->stateLine()->text(), "File okay!");
    EXPECT_EQ(stateColour(form), QColor(72, 176, 109));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Documents, "1", "directory"), docs + "Taxes/2008/");

    form = openEdit<DocumentForm>(1 - row);
    LinkMissingDocument(*form);
    EXPECT_EQ(form->stateLine()->text(), "File changed!");
    EXPECT_EQ(stateColour(form), QColor(0, 0, 255));
    EXPECT_EQ(field(form, "md5"), MD5PartCheck(docs + "Taxes/edited.pdf"));

    // Nothing found: nothing changes.
    form->control<QLineEdit>("filename")->setText("nowhere.pdf");
    LinkMissingDocument(*form);
    // The directory found by the previous relink stays in place.
    EXPECT_EQ(field(form, "directory"), docs + "Taxes/");
}

// Goes from a missing file through a failed start to a successful run, then changes the file while
// that run is still open.
TEST_F(DocumentFormTest, RunningWritesDatesAndPicksUpChangesMadeInTheHandler)
{
    storeDocument(docs, "letter.txt", "Dear Sir");
    storeDocument(docs, "gone.txt", "x");
    QFile::remove(docs + "gone.txt");
    showTable("Documents");
    const int letterRow = list().recordAt(0) == "2" ? 1 : 0;
    const QString oldMd5 = storedField(TableId::Documents, "1", "md5");

    // A missing file is reported and not run.
    window->list().highlightRow(1 - letterRow);
    window->runDocumentAction()->trigger();
    EXPECT_TRUE(messageField().endsWith("gone.txt was not found. Can not run or backup."));
    // The missing file is caught before the shell is asked at all.
    EXPECT_TRUE(shell.runs.isEmpty());

    // A failed start writes no dates.
    shell.succeed = false;
    window->list().highlightRow(letterRow);
    window->runDocumentAction()->trigger();
    EXPECT_EQ(storedField(TableId::Documents, "1", "lastrun"), "00/00/0000");
    EXPECT_EQ(messageField(),
        "Error: no program on this computer opens this kind of file: " + docs + "letter.txt");
    shell.succeed = true;

    DocumentForm* form = openEdit<DocumentForm>(letterRow);
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton*>("runButton")->click();
    // The failed start counts as well, since the shell notes each request: one failed and one
    // successful make two.
    ASSERT_EQ(shell.runs.size(), 2);
    EXPECT_EQ(shell.runs.back(), docs + "letter.txt");
    EXPECT_EQ(messageField(), "Information: Document data sent to system successfully");
    EXPECT_EQ(storedField(TableId::Documents, "1", "lastrun"), "05/03/2009");
    // Starting a document writes its dates, but the fingerprint changes only once the file does.
    EXPECT_EQ(storedField(TableId::Documents, "1", "md5"), oldMd5);
    // The open form follows the stored record without being reopened.
    EXPECT_EQ(field(form, "lastrun"), "05/03/2009");
    EXPECT_EQ(field(form, "accessed"), formatDate(QDate::currentDate()));

    // The "handler" edits the file; the watch or the end of the handler picks it up.
    ASSERT_TRUE(writeFile(docs + "letter.txt", "Dear Madam"));
    // The run leaves a callback in the shell. It is checked first because calling an empty
    // std::function throws.
    ASSERT_TRUE(shell.runEnded);
    shell.runEnded();
    const QString newMd5 = MD5PartCheck(docs + "letter.txt");
    EXPECT_TRUE(eventually([&] { return storedField(TableId::Documents, "1", "md5") == newMd5; }));
    EXPECT_EQ(storedField(TableId::Documents, "1", "modified"), formatDate(QDate::currentDate()));
    EXPECT_EQ(field(form, "md5"), newMd5);
}

// The dates a run writes are searched fields: a list searched by them follows at once.
TEST_F(DocumentFormTest, AListSearchedByTheLastRunFollowsARun)
{
    storeDocument(docs, "letter.txt", "Dear Sir");
    showTable("Documents");
    window->fieldSelector()->setCurrentText("Last run");
    window->searchText()->setText("05/03/2009");
    // The stored last run is still 00/00/0000, so the search must first come up empty.
    ASSERT_TRUE(eventually([&] { return list().rowCount() == 0; }));

    RunDocument(window->services(), "1", std::chrono::milliseconds(50));
    // Checked without waiting: the list has to be up to date when RunDocument returns.
    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().recordAt(0), "1");
    EXPECT_EQ(messageField(), "Information: Document data sent to system successfully");
    shell.runEnded();
    // The watch on the file is a child object of the main window, named after the record number.
    // Waiting for it to vanish makes sure the run is over before the test ends.
    EXPECT_TRUE(eventually([&] { return window->findChild<QObject*>("runWatch:1") == nullptr; }));
}

// Once the run is over (its handler ended, or a handler that returned at once left the file
// alone for the quiet period) an outside change is left for the form to show, never saved.
TEST_F(DocumentFormTest, AChangeAfterTheRunEndedIsShownNotSaved)
{
    storeDocument(docs, "letter.txt", "Dear Sir");
    showTable("Documents");
    const QString storedMd5 = storedField(TableId::Documents, "1", "md5");
    const auto watching = [&] { return window->findChild<QObject*>("runWatch:1") != nullptr; };
    // A running handler is ended by hand further down. One that returned at once is given up after
    // the 50 milliseconds without a change.
    for (const HandOff answer : {HandOff::Running, HandOff::Returned}) {
        SCOPED_TRACE(int(answer));
        // Restores the original words, because the round before left the changed ones in the file.
        ASSERT_TRUE(writeFile(docs + "letter.txt", "Dear Sir"));
        shell.runAnswer = answer;
        RunDocument(window->services(), "1", std::chrono::milliseconds(50));
        EXPECT_EQ(messageField(), "Information: Document data sent to system successfully");
        if (answer == HandOff::Running)
            shell.runEnded();
        EXPECT_TRUE(eventually([&] { return !watching(); }));

        ASSERT_TRUE(writeFile(docs + "letter.txt", "Dear Madam"));
        // Gives a watch that might still be alive the chance to act; otherwise the check below
        // would prove nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(storedField(TableId::Documents, "1", "md5"), storedMd5);
        DocumentForm* form = openEdit<DocumentForm>(0);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->stateLine()->text(), "< Document changed! >");
        // Closed without saving, so the stored fingerprint is still the original one in the next
        // round.
        form->closeForm();
        ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    }
}

TEST_F(DocumentFormTest, BatchImportAsksForAFolderAndEndsWithOneSummaryLine)
{
    ASSERT_TRUE(writeFile(docs + "Taxes/a.txt", "a"));
    ASSERT_TRUE(writeFile(docs + "Taxes/2008/b.txt", "b"));
    ASSERT_TRUE(writeFile(docs + "Taxes/2008/b copy.txt", "b"));
    showTable("Documents");
    // An empty folder stands for a cancelled requester: the question was asked once and no record
    // is added.
    requesters.folder.clear();
    window->batchImportAction()->trigger();
    EXPECT_EQ(requesters.folderTitles, QStringList({"Directory to scan"}));
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM documents"), "0");

    requesters.folder = docs;
    window->batchImportAction()->trigger();
    ASSERT_EQ(requesters.folderTitles.size(), 2);
    // a.txt and b.txt are new. "b copy.txt" has the same content as b.txt and is skipped as a
    // copy, which makes three files in all.
    EXPECT_EQ(messageField(),
        "Information: Batch import of 3 files: 2 new, 0 moved, 1 copies skipped, 0 unreadable, "
        "0 errors");
    EXPECT_EQ(context.db.scalar("SELECT category FROM documents WHERE filename='a.txt'"), "Taxes");
    // The progress window must be gone once the import has returned.
    EXPECT_EQ(openWindowCount<QProgressDialog>(), 0);
}
