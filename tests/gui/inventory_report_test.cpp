// SPDX-License-Identifier: GPL-3.0-or-later
// The household inventory report: Tools, "Inventory report..." and `quorvex report
// inventory`, read back from the PDF by independent readers.
#include "PdfText.h"
#include "ProgramProcess.h"
#include "core/app/AppPaths.h"
#include "core/prefs/PreferencesFile.h"
#include "gui/print/InventoryReportWindow.h"
#include "support/FormFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QStandardPaths>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Produces the inventory report as a PDF in two ways, through the report window and through the
// program's command line, and compares its text and image count with known rows. SetUp fills the
// fixture's database with four items that differ in room, price, picture and documents, so the
// totals can be worked out by hand. The window test works on that database directly, while the
// command-line test first copies it into a data folder of its own for a separate process. Both
// need the poppler tools and are skipped without them.
class InventoryReport : public FormFixture
{
protected:
    // The base SetUp has to run first, since the picture folder, the database and the temporary
    // folder used below come from the base fixture. A skip here also keeps the test body from
    // running.
    void SetUp() override
    {
        FormFixture::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        // This is the one real picture among the four items, so a report that includes the kettle
        // must hold exactly one image.
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save(context.paths.inventoryPictures + "kettle.png"));
        // A bare header is enough, because the report is tested for whether the linked file
        // exists, not for what is in it.
        ASSERT_TRUE(writeFile(folder.file("receipt.pdf"), "%PDF-1.4"));
        const QString receipt = insertNamed(TableId::Documents,
            {{"title", "Kettle receipt"}, {"filename", "receipt.pdf"},
                {"directory", folder.path() + "/"}, {"md5", "1"}});
        // No warranty.pdf is ever created, so this document must be printed with "(file missing)"
        // while the receipt is not.
        const QString lost = insertNamed(TableId::Documents,
            {{"title", "Kettle warranty"}, {"filename", "warranty.pdf"},
                {"directory", folder.path() + "/"}, {"md5", "2"}});
        // The doclink field holds both document record numbers joined by "|", which makes the
        // report follow a list with one present and one absent file.
        insertNamed(TableId::Inventory,
            {{"itemname", "Kettle"}, {"manufacturer", "Brewmaster"}, {"modelno", "K-2"},
                {"serialno", "SN 1001"}, {"category", "Appliances"}, {"location", "Kitchen"},
                {"boughton", "02/03/2008"}, {"supplier", "Hardware Barn"}, {"cost", "30"},
                {"resale", "12.5"}, {"warranty", "2 years"}, {"picture", "kettle.png"},
                {"doclink", receipt + "|" + lost}});
        // The lower-case "kitchen" must fall into the same room as the kettle's "Kitchen". The
        // absent resale value has to count as 0, and missing.jpg must give a printed notice
        // instead of an image.
        insertNamed(TableId::Inventory,
            {{"itemname", "Toaster"}, {"category", "Appliances"}, {"location", "kitchen"},
                {"cost", "20"}, {"picture", "missing.jpg"}});
        insertNamed(TableId::Inventory,
            {{"itemname", "Sofa"}, {"category", "Furniture"}, {"location", "Lounge"},
                {"cost", "800"}});
        // With no room, category or price, this row exercises the "No room given" group.
        insertNamed(TableId::Inventory, {{"itemname", "Umbrella"}});
        context.prefs.baseOwnerName = "Ann Lee";
    }

    // Gives an empty string when the PDF can't be read. A check that a word is absent would then
    // pass too, so it means something only beside a check that finds text.
    QString text(const QString& pdf)
    {
        const auto lines = pdfLines(pdf);
        return lines ? lines->join(u'\n') : QString();
    }
};

} // namespace

TEST_F(InventoryReport, TheWindowReportsOneRoomWithCoverPicturesDocumentsAndTotals)
{
    window->action(MainWindow::Command::InventoryReport)->trigger();
    auto* report = openWindow<InventoryReportWindow>();
    ASSERT_NE(report, nullptr);
    auto* room = report->findChild<QComboBox*>("room");
    ASSERT_NE(room, nullptr);
    // Rooms as stored, once each in any letter case, without the empty one.
    QStringList rooms;
    for (int i = 0; i < room->count(); ++i)
        rooms << room->itemText(i);
    EXPECT_EQ(rooms, QStringList({"All rooms", "Kitchen", "Lounge"}));
    room->setCurrentIndex(room->findText("Kitchen"));

    const QString pdf = folder.file("kitchen.pdf");
    // The answer to the save request must be in place before the click, which asks for the file
    // name.
    requesters.saveAnswer = pdf;
    report->findChild<QPushButton*>("pdfButton")->click();
    ASSERT_TRUE(QFile::exists(pdf)) << messageField().toStdString();
    const QString all = text(pdf);
    // The kitchen totals add the kettle and the toaster: 30 + 20 gives 50.00, and 12.5 + 0 gives
    // 12.50. The "All rooms" line repeats these figures because the report was limited to one
    // room.
    for (const char* expected : {"Household inventory\nOwner: Ann Lee\nDate: ", "Items: 2",
             "Room: Kitchen", "Kettle", "Brand Brewmaster", "Model K-2", "Serial number SN 1001",
             "Bought on 02/03/2008", "Bought at Hardware Barn", "Price 30.00", "Value 12.50",
             "Warranty 2 years", "Kettle receipt", "warranty.pdf (file missing)", "Toaster",
             "Picture \u201Cmissing.jpg\u201D: the file is missing.",
             "Kitchen: 2 items, price 50.00, value 12.50", "Totals", "All rooms 2 50.00 12.50"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                               << all.toStdString();
    EXPECT_FALSE(all.contains("Sofa"));
    EXPECT_FALSE(all.contains("receipt.pdf (file missing)"));
    EXPECT_EQ(pdfImageCount(pdf), 1); // the kettle's photograph
}

TEST_F(InventoryReport, TheCommandLineWritesEveryRoomWithoutAWindow)
{
    const AppPaths paths = AppPaths::forProgramDir(folder.file("data"));
    ASSERT_TRUE(QDir().mkpath(paths.databaseDir));
    // VACUUM INTO writes a complete copy of the open database to a new file. SQLite doesn't create
    // the folder, hence the mkpath before it.
    ASSERT_TRUE(context.db.exec("VACUUM INTO ?", {paths.databaseFile}));
    ASSERT_TRUE(QDir().mkpath(paths.systemDir));
    ASSERT_TRUE(CreatePreferencesFile(paths.preferencesFile));
    Preferences prefs = ReadPreferencesFile(paths.preferencesFile);
    // The name differs from the fixture's "Ann Lee", so finding it in the PDF proves that the
    // program read this preferences file.
    prefs.baseOwnerName = "Bo Ng";
    ASSERT_TRUE(SavePreferencesFile(paths.preferencesFile, prefs));
    QDir().mkpath(paths.inventoryPictures);
    // Without the copied photograph the image count below would not reach 1.
    QFile::copy(
        context.paths.inventoryPictures + "kettle.png", paths.inventoryPictures + "kettle.png");
    const auto run = [&](const QStringList& arguments) {
        return runProgramIn(QStringLiteral(QUORVEX_APP_BINARY), folder.path(),
            QStringList{"--data", folder.file("data"), "report", "inventory"} + arguments);
    };

    const QString pdf = folder.file("all.pdf");
    const ProgramResult all = run({"--pdf", pdf});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out, "Household inventory of 4 items written to " + pdf + "\n");
    const QString printed = text(pdf);
    EXPECT_TRUE(printed.contains("Owner: Bo Ng")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Items: 4"));
    // Room by room, the item without a room last, then the totals.
    const qsizetype kettle = printed.indexOf("Kettle"), sofa = printed.indexOf("Sofa"),
                    umbrella = printed.indexOf("Umbrella"), totals = printed.indexOf("Totals");
    // These are first occurrences in the text, so their order follows the order of the printed
    // rooms.
    EXPECT_TRUE(kettle < sofa && sofa < umbrella && umbrella < totals) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Lounge: 1 item, price 800.00, value 0.00"));
    EXPECT_TRUE(printed.contains("No room given 1 0.00 0.00"));
    // 30 + 20 + 800 + 0 gives 850.00, the umbrella adding nothing. Only the kettle has a resale
    // value, so the value stays 12.50.
    EXPECT_TRUE(printed.contains("All rooms 4 850.00 12.50"));
    EXPECT_EQ(pdfImageCount(pdf), 1);

    const QString furniture = folder.file("furniture.pdf");
    // The stored category is "Furniture", so the filter has to ignore letter case to find the
    // sofa.
    ASSERT_EQ(run({"--category", "furniture", "--pdf", furniture}).exitCode, 0);
    EXPECT_TRUE(text(furniture).contains("Sofa"));
    EXPECT_FALSE(text(furniture).contains("Kettle"));

    const ProgramResult wrong = run({"--colour", "red", "--pdf", pdf});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("unknown option '--colour'")) << wrong.err.toStdString();
    // receipt.pdf is a plain file, so no path can exist beneath it and writing fails whatever the
    // user's rights. That failure exits with 1, a wrong option with 2.
    const ProgramResult unwritable = run({"--pdf", folder.file("receipt.pdf/x.pdf")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.startsWith("Error: The PDF could not be written to "))
        << unwritable.err.toStdString();
}
