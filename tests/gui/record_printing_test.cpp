// SPDX-License-Identifier: GPL-3.0-or-later
// A record as a card: "Print record..." and "Save record as PDF..." of every form and of the
// main window's highlighted row, read back from the PDF by independent readers.
#include "PdfText.h"
#include "gui/forms/RecipeForm.h"
#include "gui/forms/RecordForm.h"
#include "support/FormFixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QStandardPaths>
#include <QToolButton>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// One missing tool is enough to skip a test, because findExecutable returns an empty path for a
// program that is not on the search path.
bool readersMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

// The image is encoded in memory, so the same bytes can serve as a picture file on disk or,
// written as hex, as a picture inside a note.
QByteArray pngBytes(QColor colour, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Drives printing as a user would, from a form or from the highlighted row of the main window. The
// requester's answer decides where the PDF goes, and the card is then judged by the text and
// images read back from that file.
class RecordPrinting : public FormFixture
{
protected:
    // Takes the table by its title and finds the row by record number, since a row's position
    // depends on the list. The table must be shown first for the rows to be its own. If no row
    // matches, the highlight stays where it was.
    RecordForm* openEdit(const QString& table, const QString& record)
    {
        showTable(table);
        for (int r = 0; r < list().rowCount(); ++r)
            if (list().recordAt(r) == record)
                window->list().highlightRow(r);
        window->SelectEditMode();
        return openWindow<RecordForm>();
    }

    // The form's own menu entry, as the user picks it from the print button.
    void saveFromForm(RecordForm& form, const QString& pdf)
    {
        // The answer must be in place before the entry is triggered, because the file name is
        // asked for during the trigger. The ASSERTs below leave only this helper, so callers check
        // for the PDF themselves.
        requesters.saveAnswer = pdf;
        auto* button = form.findChild<QToolButton*>("printRecord");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->menu(), nullptr);
        const QList<QAction*> entries = button->menu()->actions();
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[0]->text(), "Print record...");
        EXPECT_EQ(entries[1]->text(), "Save record as PDF...");
        entries[1]->trigger();
    }

    // An unreadable PDF gives an empty string, which fails a check for expected text but would let
    // a check for absent text pass.
    QString allText(const QString& pdf)
    {
        const auto lines = pdfLines(pdf);
        return lines ? lines->join(u'\n') : QString();
    }
};

} // namespace

TEST_F(RecordPrinting, RecipeCardHasItsFieldsByPageItsPictureIngredientsAndFormattedNotes)
{
    if (readersMissing())
        GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_TRUE(writeFile(
        context.paths.recipePictures + "pancakes.png", pngBytes(Qt::darkYellow, QSize(400, 300))));
    // The note carries bold text and a picture of 20 by 10 pixels as hex digits. The card must
    // show the words without the markup, as "Mix well and rest.", and the picture as an image.
    const QString note = "{\\rtf1\\ansi Mix {\\b well} and rest.{\\pict\\pngblip\\picw20\\pich10 "
        + QString::fromLatin1(pngBytes(Qt::blue, QSize(20, 10)).toHex())
        + "}\\par Fry in butter.\\par}";
    // In ingredients, ~ parts the rows and | parts the amount from the name, so this value prints
    // as "2 cups flour" and "3 eggs". The two entries of ecategory print as "Quick, Sweet".
    const QString record = insertNamed(TableId::Recipes,
        {{"title", "Pancakes"}, {"category", "Breakfast"}, {"serves", "4"},
            {"photo", "pancakes.png"}, {"instructions", note},
            {"ingredients", "2 cups|flour~3|eggs"}, {"ecategory", "Quick|Sweet"}});
    RecordForm* form = openEdit("Recipes", record);
    ASSERT_NE(form, nullptr);
    // The stored value stays 4, so a 6 on the card can only have come from the control.
    form->control<QLineEdit>("serves")->setText("6"); // printed as shown, before saving

    const QString pdf = folder.file("card.pdf");
    saveFromForm(*form, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << messageField().toStdString();
    // The first PDF is offered where the user keeps documents, not in the program's own folders.
    EXPECT_TRUE(requesters.saveCalls.back().start.endsWith("/Recipes_ Pancakes.pdf"));
    EXPECT_FALSE(requesters.saveCalls.back().start.startsWith(context.paths.programDir));
    const QString text = allText(pdf);
    // The card opens with its title. The file name offered above is the same title with the colon
    // replaced by an underscore.
    EXPECT_TRUE(text.startsWith("Recipes: Pancakes\n")) << text.toStdString();
    for (const char* expected : {"Recipe details", "Title Pancakes", "Category Breakfast",
             "Serves 6", "Other categories Quick, Sweet", "Ingredients", "2 cups flour", "3 eggs",
             "Instructions", "Mix well and rest.", "Fry in butter."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // The photograph and the note's own picture.
    EXPECT_EQ(pdfImageCount(pdf), 2);
    // Printing must neither reload the record nor drop the unsaved edit.
    EXPECT_EQ(form->control<QLineEdit>("serves")->text(), "6");
}

TEST_F(RecordPrinting, EveryFormPrintsAnEmptyRecordAsItsTableTitleAndShowsThePreview)
{
    if (readersMissing())
        GTEST_SKIP() << "poppler-utils is not installed";
    // The forms are taken one after another, and each must close before the next can open. The PDF
    // is named after the table, so a file left by an earlier form cannot satisfy the check.
    for (const RecordFormEntry& entry : recordForms()) {
        const TableInfo& table = tableInfo(entry.table);
        SCOPED_TRACE(table.title.toStdString());
        showTable(table.title);
        window->SelectAddMode();
        auto* form = openWindow<RecordForm>();
        ASSERT_NE(form, nullptr);
        const QString pdf = folder.file(table.sqlName + ".pdf");
        saveFromForm(*form, pdf);
        ASSERT_TRUE(QFile::exists(pdf)) << messageField().toStdString();
        // With no record name to add, the first line is the bare table title, without the colon
        // seen on a named card.
        EXPECT_EQ(pdfLines(pdf)->value(0), table.title);

        // The shortcut needs an active window. The key click must return with the preview still
        // open, as it is then looked up among the form's children and closed before the form.
        ASSERT_TRUE(activated(form));
        QTest::keyClick(form, Qt::Key_P, Qt::ControlModifier);
        auto* preview = form->findChild<QPrintPreviewDialog*>("printPreview");
        ASSERT_NE(preview, nullptr);
        preview->close();
        ASSERT_TRUE(form->closeForm());
    }
}

TEST_F(RecordPrinting, HighlightedRowPrintsAsStoredAndSaysWhatIsMissing)
{
    if (readersMissing())
        GTEST_SKIP() << "poppler-utils is not installed";
    // This file exists but holds no image, while gone.jpg of the second record is not created at
    // all. The card has a different sentence for each case.
    ASSERT_TRUE(writeFile(context.paths.inventoryPictures + "blurred.jpg", "not a picture"));
    // Only receipt.pdf is created, so of the two linked documents just manual.pdf may be marked as
    // missing.
    ASSERT_TRUE(writeFile(folder.file("receipt.pdf"), "%PDF-1.4"));
    const QString receipt = insertNamed(TableId::Documents,
        {{"title", "Receipt"}, {"filename", "receipt.pdf"}, {"directory", folder.path() + "/"},
            {"md5", "1"}});
    const QString manual = insertNamed(TableId::Documents,
        {{"title", "Manual"}, {"filename", "manual.pdf"}, {"directory", folder.path() + "/"},
            {"md5", "2"}});
    // The doclink column holds record numbers joined by |, so documents 1 and 2 would be stored as
    // "1|2". Both must be inserted first for their numbers to be known.
    const QString television = insertNamed(TableId::Inventory,
        {{"itemname", "Television"}, {"serialno", "SN-1"}, {"picture", "blurred.jpg"},
            {"cost", "499.5"}, {"doclink", receipt + "|" + manual}});
    const QString radio
        = insertNamed(TableId::Inventory, {{"itemname", "Radio"}, {"picture", "gone.jpg"}});
    // The list is shown after the inserts so that rowOfRecord can find the new rows.
    showTable("Inventory");

    window->list().highlightRow(list().rowOfRecord(television));
    requesters.saveAnswer = folder.file("tv.pdf");
    window->action(MainWindow::Command::SaveRecordAsPdf)->trigger();
    const QString tv = allText(folder.file("tv.pdf"));
    EXPECT_TRUE(tv.contains("Television")) << tv.toStdString();
    EXPECT_TRUE(tv.contains("Serial no SN-1")) << tv.toStdString();
    EXPECT_TRUE(tv.contains(
        QString::fromUtf8("Picture \u201Cblurred.jpg\u201D: the file is not a picture.")))
        << tv.toStdString();
    EXPECT_TRUE(tv.contains("Linked documents"));
    EXPECT_TRUE(tv.contains("Receipt"));
    // This would also pass on an empty card, so it relies on the earlier checks having found text.
    EXPECT_FALSE(tv.contains("receipt.pdf (file missing)"));
    EXPECT_TRUE(tv.contains("manual.pdf (file missing)")) << tv.toStdString();

    window->list().highlightRow(list().rowOfRecord(radio));
    // A separate file keeps the first card from being read as the second.
    requesters.saveAnswer = folder.file("radio.pdf");
    window->action(MainWindow::Command::SaveRecordAsPdf)->trigger();
    EXPECT_TRUE(
        allText(folder.file("radio.pdf"))
            .contains(QString::fromUtf8("Picture \u201Cgone.jpg\u201D: the file is missing.")));

    // With no row highlighted there is nothing to print, so the command must answer with a
    // message.
    window->list().highlightRow(-1);
    window->action(MainWindow::Command::PrintRecord)->trigger();
    EXPECT_EQ(messageField(), "Information: Highlight the record to print first");
}
