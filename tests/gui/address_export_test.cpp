// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/AddressExport.h"
#include "core/prefs/IniFile.h"
#include "gui/dialogs/AddressExportWindow.h"
#include "gui/forms/RecordForm.h"
#include "gui/widgets/BalloonTips.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Stores two addresses, opens the export window over them with Ctrl+X and compares the written
// files with exact bytes. A test that needs its own filters writes the filter file before
// openExport(), because the window shows the filters it found when it opened. pick() then selects
// a filter and mappingRows() flattens the visible mapping into strings. The output lands in the
// program folder under the filter's name. Closing has to be waited for before a second window is
// opened.
class AddressExportTest : public FormFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below use the database in its context.
        FormFixture::SetUp();
        const TableInfo& table = tableInfo(TableId::Addresses);
        RecordValues record = emptyRecord(table);
        record[table.columnIndex("first")] = "Ann";
        // The apostrophe and the double quotes exercise quoting twice, once in the database insert
        // and once in the exported text.
        record[table.columnIndex("last")] = "O'Neil \"Nell\"";
        record[table.columnIndex("email")] = "ann@example.com";
        ASSERT_TRUE(insertRecord(context.db, table, record).ok);
        // The record is reused for the second address, so every column that should differ has to
        // be overwritten, the email included.
        record[table.columnIndex("first")] = "Bob";
        record[table.columnIndex("last")] = "Lee";
        record[table.columnIndex("email")] = "";
        ASSERT_TRUE(insertRecord(context.db, table, record).ok);
        showTable("Addresses");
        window->list().highlightRow(0);
    }

    AddressExportWindow* openExport()
    {
        // The window must be active before the key is sent, or the shortcut may not reach it. The
        // result can be null, so callers assert on it before use.
        EXPECT_TRUE(activated(window.get()));
        QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
        AddressExportWindow* exporter = openWindow<AddressExportWindow>();
        EXPECT_TRUE(activated(exporter));
        return exporter;
    }

    void pick(AddressExportWindow* exporter, const QString& filter)
    {
        QComboBox* filters = exporter->filterList();
        const int index = filters->findText(filter);
        ASSERT_GE(index, 0) << filter.toStdString();
        // Setting the index from code does not emit `activated`, which Qt reserves for a choice by
        // the user, so the signal is sent by hand.
        filters->setCurrentIndex(index);
        emit filters->activated(index);
    }

    static QStringList mappingRows(AddressExportWindow* exporter)
    {
        // One string for each row in the form "field | source | number". The third column is
        // hidden in the window, but its text can still be read here.
        QStringList rows;
        QTreeWidget* list = exporter->mappingList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
        }
        return rows;
    }

    // Plain concatenation, so programDir has to end with a separator.
    QString output(const QString& name) const { return context.paths.programDir + name; }
};

} // namespace

TEST_F(AddressExportTest, OpensWithTheShippedFiltersAndShowsTheFirst)
{
    AddressExportWindow* exporter = openExport();
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->windowTitle(), QString::fromUtf8("<°)))o><²³  Export addresses"));
    EXPECT_EQ(messageField(), "Information: " + exporter->windowTitle());
    EXPECT_EQ(context.form.formMode, "Export Addresses");
    EXPECT_TRUE(context.form.formOpen);
    // This test writes no filter file of its own, so the contents must equal the default set once
    // the window is open.
    EXPECT_EQ(readFile(context.paths.filterFile), defaultExportFilters());

    EXPECT_EQ(exporter->filterList()->currentText(), "Thunderbird");
    QTreeWidget* list = exporter->mappingList();
    EXPECT_EQ(list->headerItem()->text(0), "Thunderbird");
    EXPECT_TRUE(list->isColumnHidden(2));
    EXPECT_EQ(list->columnWidth(0), 178);
    EXPECT_EQ(mappingRows(exporter).first(), "First Name | <= First Name | 1");
    EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(167, 48, 88));
    EXPECT_EQ(list->topLevelItem(0)->foreground(1).color(), QColor(8, 10, 247));
    EXPECT_EQ(
        window->tips().tipFor(exporter->exportButton()), "Run the export procedure immediately.");

    // It holds the form slot: no record form opens until it is closed.
    window->SelectAddMode();
    EXPECT_EQ(openWindowCount<RecordForm>(), 0);
    exporter->closeButton()->click();
    // The form slot is only checked after the window has gone, since closing may finish after the
    // click returns.
    ASSERT_TRUE(eventually([] { return openWindow<AddressExportWindow>() == nullptr; }));
    EXPECT_FALSE(context.form.formOpen);
}

TEST_F(AddressExportTest, ExportsEveryAddressThroughThePickedFilterByteForByte)
{
    // Covers the awkward mappings: -1 and 77 match no address column, and Name occurs twice. The
    // mapping keeps all six rows in file order, with the unmatched ones showing no source.
    ASSERT_TRUE(writeFile(context.paths.filterFile,
        "[Palm]\r\nNote = 52\r\n[Phone]\r\nName = 1\r\nSurname = 3\r\nBlank = -1\r\n"
        "Email = 29\r\nWhat = 77\r\nName = 1\r\n"));
    AddressExportWindow* exporter = openExport();
    ASSERT_NE(exporter, nullptr);
    // The user's filter file stays as it is.
    EXPECT_TRUE(readFile(context.paths.filterFile).startsWith("[Palm]"));
    pick(exporter, "Phone");
    EXPECT_EQ(mappingRows(exporter),
        QStringList({"Name | <= First Name | 1", "Surname | <= Last Name | 3", "Blank | <=  | -1",
            "Email | <= Email Address | 29", "What | <=  | 77", "Name | <= First Name | 1"}));

    exporter->exportButton()->click();
    // A column without a source leaves nothing between its commas, while Bob's empty email is
    // written as a quoted empty string. Quotes inside a value are doubled, so "Nell" becomes
    // ""Nell"", and the repeated Name gives a second copy of the first name at the end.
    const QByteArray expected = "\"Ann\",\"O'Neil \"\"Nell\"\"\",,\"ann@example.com\",,\"Ann\"\r\n"
                                "\"Bob\",\"Lee\",,\"\",,\"Bob\"\r\n";
    EXPECT_EQ(readFile(output("Phone.Csv")), expected);

    // Exporting again replaces the file.
    ASSERT_TRUE(writeFile(output("Phone.Csv"), "old contents that are longer than the new ones"));
    // Comparing the whole file shows that none of the earlier text survives, either before or
    // after the new rows.
    exporter->exportButton()->click();
    EXPECT_EQ(readFile(output("Phone.Csv")), expected);
}

TEST_F(AddressExportTest, AFilterFileThatCannotBeReadIsReported)
{
    {
        // The inner scope closes the file before the window opens it. Resizing to one byte over
        // the limit is enough to have it refused, without writing real contents.
        QFile file(context.paths.filterFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxIniFileBytes + 1));
    }
    AddressExportWindow* exporter = openExport();
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->filterList()->count(), 0);
    EXPECT_EQ(messageField(),
        "Error: " + QFileInfo(context.paths.filterFile).fileName()
            + " is larger than 4 MB, too large for a settings file; it was not read.");
}

TEST_F(AddressExportTest, WithoutAFilterNothingIsWrittenAndUnsafeNamesStayInTheFolder)
{
    // With only a comment in the file there is no filter to choose. The mapping header then keeps
    // its fallback text, which must not be taken for a file name.
    ASSERT_TRUE(writeFile(context.paths.filterFile, "; no sections\r\n"));
    AddressExportWindow* exporter = openExport();
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->filterList()->count(), 0);
    EXPECT_EQ(exporter->mappingList()->headerItem()->text(0), "External field");
    EXPECT_FALSE(exporter->ExportAddressData());
    EXPECT_FALSE(QFile::exists(output("External field.Csv")));
    exporter->closeButton()->click();
    ASSERT_TRUE(eventually([] { return openWindow<AddressExportWindow>() == nullptr; }));

    ASSERT_TRUE(
        writeFile(context.paths.filterFile, "[../escape]\r\nName = 1\r\n[..]\r\nName = 1\r\n"));
    // The window is opened afresh so that it picks up the rewritten filter file.
    exporter = openExport();
    ASSERT_NE(exporter, nullptr);
    ASSERT_TRUE(exporter->ExportAddressData());
    // The first filter is current without being picked. The slash in "../escape" turns into an
    // underscore, so the file stays in the program folder, and the check on the parent path
    // confirms nothing was written there.
    EXPECT_EQ(readFile(output(".._escape.Csv")), "\"Ann\"\r\n\"Bob\"\r\n");
    EXPECT_EQ(messageField(), "Information: 2 address(es) exported to " + output(".._escape.Csv"));
    EXPECT_TRUE(window->status().actionButton()->isVisible()); // "Open folder"
    EXPECT_FALSE(QFile::exists(QDir(context.paths.programDir).filePath("../escape.Csv")));

    // A name of just two dots is refused outright, with an error message in place of a file.
    pick(exporter, "..");
    EXPECT_FALSE(exporter->ExportAddressData());
    EXPECT_TRUE(messageField().startsWith("Error: ")) << messageField().toStdString();
}
