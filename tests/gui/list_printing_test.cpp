// SPDX-License-Identifier: GPL-3.0-or-later
// The Files menu's "Print list..." and "Save list as PDF...": the list as it shows, read back
// from the PDF by an independent reader.
#include "PdfText.h"
#include "ProgramProcess.h"
#include "core/app/AppPaths.h"
#include "core/print/PrintedTable.h"
#include "gui/print/PdfOutput.h"
#include "gui/print/TablePainter.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Prints the master list from the running window, or from the command line, and reads the pages
// back as lines of text. Tests put books in the database, show the table, search and sort it
// through the window, then trigger the menu command and compare the lines with what the list
// holds. Cancelling is tested without a window, straight on the functions that write the PDF and
// paint the table. The report command runs as a separate process on a copy of the window's
// database, so that its output can be compared line by line with the window's own.
class ListPrinting : public FormFixture
{
protected:
    // Goes straight into the database, past the list, so showTable has to come after it for the
    // book to be listed.
    void book(const QString& title, const QString& author, const QString& publisher)
    {
        insertNamed(
            TableId::Books, {{"title", title}, {"author", author}, {"publisher", publisher}});
    }

    void saveListAsPdf(const QString& path)
    {
        // The answer to the question for a file name must be in place before the command is
        // triggered, because the command asks for it while it runs.
        requesters.saveAnswer = path;
        window->action(MainWindow::Command::SaveListAsPdf)->trigger();
    }

    void search(const QString& field, const QString& op, const QString& text)
    {
        // Entries are picked by their visible text. An unknown text makes findText return -1,
        // which leaves the selector with no entry instead of failing here.
        window->fieldSelector()->setCurrentIndex(window->fieldSelector()->findText(field));
        window->operatorSelector()->setCurrentIndex(window->operatorSelector()->findText(op));
        window->searchText()->setText(text);
        // Runs the search explicitly, after the field, the operator and the text have all been
        // set.
        window->SelectSearchMode();
    }

    // The lines of a printout after its title block: the column headings, the rows, the
    // closing lines.
    QStringList bodyLines(const QString& pdf)
    {
        auto lines = pdfLines(pdf);
        if (!lines)
            return {};
        const qsizetype headings = lines->indexOf(QStringLiteral("Title Author Publisher"));
        // Without the headings indexOf gives -1 and mid(0) would return the title block too, so
        // that case is reported here.
        EXPECT_GE(headings, 0) << lines->join(u'|').toStdString();
        return lines->mid(headings + 1);
    }
};

} // namespace

TEST_F(ListPrinting, PdfHoldsTheSearchedAndSortedListWithItsTitleAndCount)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    book("Dune", "Herbert", "Ace");
    book("Emma", "Austen", "Murray");
    book("Dracula", "Stoker", "Constable");
    book("Persuasion", "Austen", "Murray");
    showTable("Books");
    search("Book title", "Sounds like", "u"); // Dune, Dracula, Persuasion
    // The first call sorts by author as Austen, Herbert, Stoker; the second one on the same column
    // turns that round.
    window->list().sortByColumn(1); // by Author, then again: descending
    window->list().sortByColumn(1);

    const QString pdf = folder.file("books.pdf");
    saveListAsPdf(pdf);
    // Has to hold before the lines are read, since the result of pdfLines is dereferenced without
    // a check.
    ASSERT_TRUE(QFile::exists(pdf)) << messageField().toStdString();
    EXPECT_EQ(messageField(), "Information: Books saved as " + pdf);

    const QStringList lines = *pdfLines(pdf);
    EXPECT_EQ(lines.value(0), "Books");
    EXPECT_EQ(lines.value(1), QString::fromUtf8("Book title sounds like \u201Cu\u201D"));
    EXPECT_EQ(lines.value(2), "Sorted by Author, descending");
    // Just the beginning is compared because the rest depends on when the test runs.
    EXPECT_TRUE(lines.value(3).startsWith("Printed on ")) << lines.value(3).toStdString();
    const QStringList rows{
        "Dracula Stoker Constable", "Dune Herbert Ace", "Persuasion Austen Murray", "3 Items"};
    // Three rows and the closing count; cutting after four lines keeps whatever follows, such as
    // the page number, out of the comparison.
    EXPECT_EQ(bodyLines(pdf).mid(0, 4), rows);
    // The list shows the same rows in the same order.
    ASSERT_EQ(list().rowCount(), 3);
    EXPECT_EQ(list().cellText(0, 0), "Dracula");
    EXPECT_EQ(list().cellText(2, 0), "Persuasion");
}

TEST_F(ListPrinting, LongCellsWrapAndRowsGoOnOverPagesWithTheHeadingsRepeated)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // A title of 40 000 characters in words, one that is a single word, emoji and Hebrew.
    QStringList words;
    // Numbers padded to four digits give words of equal length, w0000 to w3999, so no word can be
    // found inside another one.
    for (int i = 0; i < 4000; ++i)
        words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    const QString longTitle = words.join(u' ');
    book(longTitle, "Many", "Words");
    book(QString(300, u'x'), "One", "Word");
    book(QString::fromUtf8("\u05E1\u05E4\u05E8 \U0001F4DA"),
        QString::fromUtf8("\u05E2\u05DE\u05D5\u05E1"), "Keter");
    showTable("Books");

    const QString pdf = folder.file("long.pdf");
    saveListAsPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << messageField().toStdString();
    const QStringList lines = *pdfLines(pdf);
    // Nothing is cut: every word of the long title is there, in order, and the long word
    // whole.
    const QString all = lines.join(u' ');
    // Each search starts where the word before was found, so a word printed out of order counts as
    // missing.
    qsizetype at = 0;
    for (const QString& word : words) {
        at = all.indexOf(word, at);
        ASSERT_GE(at, 0) << word.toStdString();
    }
    // The long word is broken over several lines, which were joined with spaces; they are taken
    // out of a copy because remove() changes the string it is called on.
    EXPECT_TRUE(QString(all).remove(u' ').contains(QString(300, u'x')));
    // The reader gives right-to-left text a letter at a time; every letter is there.
    for (const QChar letter : QString::fromUtf8("\u05E1\u05E4\u05E8\u05E2\u05DE\u05D5"))
        EXPECT_TRUE(all.contains(letter)) << int(letter.unicode());
    const int pages = pdfPageCount(pdf);
    EXPECT_GE(pages, 3);
    // One line of headings for each page, the first one included.
    EXPECT_EQ(lines.count("Title Author Publisher"), pages);
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Page %1").arg(pages)))
        << lines.last().toStdString();
}

TEST_F(ListPrinting, UnwritableFolderGivesAClearErrorAndLeavesNothingBehind)
{
    book("Dune", "Herbert", "Ace");
    showTable("Books");
    // A folder nobody can write into, whatever their rights: it is a file.
    const QString locked = folder.file("locked");
    ASSERT_TRUE(writeFile(locked, "a file"));
    saveListAsPdf(locked + "/books.pdf");
    EXPECT_TRUE(messageField().startsWith(
        "Error: The PDF could not be written to " + locked + "/books.pdf"))
        << messageField().toStdString();
    // The failure is also raised once as an error message, besides the text in the status bar.
    ASSERT_EQ(messages.errors.size(), 1u);
    // The test folder can hold other files, so the listing is narrowed to names with "locked" in
    // them: the plain file itself and nothing beside it.
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter("locked"),
        QStringList{"locked"});
}

TEST(ListPdf, CancelledPdfLeavesNoFileAndKeepsAnEarlierOne)
{
    TempFolder folder;
    const QString path = folder.file("list.pdf");
    ASSERT_TRUE(writeFile(path, "earlier"));
    PrintedTable table;
    table.title = QStringLiteral("Books");
    table.columnTitles = QStringList{QStringLiteral("Title")};
    table.columnWidths = {1};
    table.rowCount = 100000;
    int asked = 0;
    // Rows are handed over on request, so the counter shows how far the painting got.
    table.rowCells = [&asked](int row) {
        ++asked;
        return QStringList{QString::number(row)};
    };
    const PdfOutcome outcome
        = writePdf(path, table.title, [&](QPainter& painter, QPagedPaintDevice& device) {
              // Returning false asks the painter to stop, here as soon as 1000 of the 100000 rows
              // are done.
              return paintTable(painter, device, table, [](int done, int) { return done < 1000; });
          });
    EXPECT_EQ(outcome.result, PdfOutcome::Result::Cancelled);
    EXPECT_EQ(asked, 1000); // stopped there, the other rows never read
    EXPECT_EQ(readFile(path), "earlier");
    // No half-written file is left next to the earlier one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"list.pdf"});
}

TEST_F(ListPrinting, PrintListShowsThePreviewOfTheListsPages)
{
    // Enough rows to need a second page.
    for (int i = 0; i < 120; ++i)
        book(QStringLiteral("Book %1").arg(i), "Author", "Publisher");
    showTable("Books");
    window->action(MainWindow::Command::PrintList)->trigger();
    auto* preview = window->findChild<QPrintPreviewDialog*>("printPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(eventually([&] { return preview->isVisible(); }));
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // The preview lays out its pages after it opens, so the count is waited for.
    EXPECT_TRUE(eventually([&] { return pages->pageCount() >= 2; })) << pages->pageCount();
    preview->close();
}

namespace {

// `quorvex report list` on a copy of the window's database.
class ListReportCommand : public ListPrinting
{
protected:
    // Runs the program on its own data folder and returns its exit code and output. The database
    // is copied at the first call in a test, so books added after that are not seen by later
    // calls.
    ProgramResult reportList(const QStringList& arguments)
    {
        const AppPaths paths = AppPaths::forProgramDir(folder.file("data"));
        if (!QFileInfo::exists(paths.databaseFile)) {
            // SQLite does not create folders, so this one has to exist before the copy is written.
            QDir().mkpath(paths.databaseDir);
            // VACUUM INTO copies through the open connection and refuses a file that already holds
            // data, which is why the copy is made just once.
            EXPECT_TRUE(context.db.exec("VACUUM INTO ?", {paths.databaseFile}))
                << context.db.lastError().toStdString();
        }
        return runProgramIn(QStringLiteral(QUORVEX_APP_BINARY), folder.path(),
            QStringList{"--data", folder.file("data"), "report", "list"} + arguments);
    }
};

} // namespace

TEST_F(ListReportCommand, WritesTheListTheWindowShowsForTheSameSearchAndOrder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    book("Emma", "Austen", "Murray");
    book("I, Robot", "Asimov", "Gnome");
    book("Dune", "Herbert", "Ace");
    book("Persuasion", "Austen", "Murray");
    insertNamed(
        TableId::Inventory, {{"itemname", "Kettle"}, {"location", "Kitchen"}, {"cost", "30"}});
    insertNamed(
        TableId::Inventory, {{"itemname", "Lamp"}, {"location", "Study"}, {"cost", "12.5"}});

    showTable("Books");
    // Austen and Asimov match, Herbert does not. Sorted by title, descending, that gives
    // Persuasion, "I, Robot", Emma.
    search("Author", "Starts with", "a");
    window->list().sortByColumn(0);
    window->list().sortByColumn(0); // descending
    saveListAsPdf(folder.file("window-books.pdf"));
    showTable("Inventory");
    // A table switch keeps the operator, so "Starts with" from the books has to be set back to
    // match a report without search options.
    search("All fields", "Sounds like", "");
    saveListAsPdf(folder.file("window-inventory.pdf"));

    // The table and the operator are given in lower case on purpose; the report still uses the
    // names as the window writes them.
    const ProgramResult books
        = reportList({"books", "--field", "Author", "--operator", "starts with", "--text", "a",
            "--sort", "Title", "--descending", "--pdf", folder.file("books.pdf")});
    ASSERT_EQ(books.exitCode, 0) << books.err.toStdString();
    EXPECT_EQ(books.out, "Books written to " + folder.file("books.pdf") + "\n");
    const ProgramResult inventory
        = reportList({"Inventory", "--pdf", folder.file("inventory.pdf")});
    ASSERT_EQ(inventory.exitCode, 0) << inventory.err.toStdString();

    const QStringList fromWindow = *pdfLines(folder.file("window-books.pdf"));
    EXPECT_EQ(*pdfLines(folder.file("books.pdf")), fromWindow);
    EXPECT_TRUE(fromWindow.contains("Persuasion Austen Murray"));
    EXPECT_FALSE(fromWindow.join(u' ').contains("Dune"));
    const QStringList inventoryLines = *pdfLines(folder.file("inventory.pdf"));
    EXPECT_EQ(inventoryLines, *pdfLines(folder.file("window-inventory.pdf")));
    // Field 1 is the total, 30 + 12.5. It is taken from the window because its format depends on
    // the locale.
    EXPECT_TRUE(inventoryLines.contains(window->status().fieldText(1)))
        << inventoryLines.join(u'|').toStdString();
}

TEST_F(ListReportCommand, AWrongNameIsAUsageErrorListingTheValidOnes)
{
    book("Dune", "Herbert", "Ace");
    const QString pdf = folder.file("out.pdf");
    const struct
    {
        QStringList arguments;
        // A part of the error output. The one that ends in a line break also shows that the list
        // of columns stops at Publisher, without the record number.
        QString said;
    } cases[] = {
        {{"Bookz", "--pdf", pdf}, "there is no table 'Bookz'; the tables are: Addresses, "},
        {{"Books", "--field", "Colour", "--pdf", pdf},
            "there is no field 'Colour'; the fields are: All fields, Book title, Author"},
        {{"Books", "--operator", "About", "--pdf", pdf},
            "there is no operator 'About'; the operators are: Sounds like, Equal to"},
        {{"Books", "--sort", "Record", "--pdf", pdf},
            "there is no column 'Record'; the columns are: Title, Author, Publisher\n"},
        {{"Books", "--descending", "--pdf", pdf}, "--descending goes with --sort COLUMN"},
        {{"Books"}, "report list needs --pdf FILE"},
        {{"Books", "--pdf"}, "--pdf needs a value"},
    };
    for (const auto& [arguments, said] : cases) {
        const ProgramResult run = reportList(arguments);
        // Exit code 2 marks a wrong command line, and the usage text follows the reason.
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: quorvex report list TABLE")) << run.err.toStdString();
    }
    // None of the refused commands got as far as writing the file.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}
