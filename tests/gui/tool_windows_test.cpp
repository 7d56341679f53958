// SPDX-License-Identifier: GPL-3.0-or-later
// The setup, dump, quick keys, about and help windows and the donation command, on a
// running main window over a real database in a temporary program folder.
#include "ShellFixture.h"
#include "core/app/SaveFolders.h"
#include "core/backup/PicturesBackup.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Backup.h"
#include "core/prefs/IniFile.h"
#include "core/text/Dates.h"
#include "gui/dialogs/AboutWindow.h"
#include "gui/dialogs/Donation.h"
#include "gui/dialogs/DumpWindow.h"
#include "gui/dialogs/HelpTopics.h"
#include "gui/dialogs/HelpWindow.h"
#include "gui/dialogs/QuickKeys.h"
#include "gui/dialogs/SetupWindow.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/StatusBar.h"
#include "gui/shell/ToolWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

class ToolWindowsTest : public ShellFixture
{
protected:
    // Writes the preferences file and registers the tool windows before start(), so a test that
    // goes through main.hooks() finds them in place. Database rows are seeded before this call.
    MainWindow& startWindow()
    {
        writePreferences();
        RegisterToolWindows(m_hooks.windows);
        return start();
    }

    // Reads the first status bar field, where the kind is part of the text, as in "Information:
    // ..." or "Error: ...". It holds one message at a time, so read it before the next action
    // replaces it.
    QString message() { return m_shell.window->status().fieldText(0); }

    // Presses a key in a window the way the user does.
    static void press(QWidget* window, QKeyCombination key)
    {
        // Qt matches a window's shortcuts only while that window is active, so activation comes
        // before the key. activateWindow() is just a request to the window system, while
        // setActiveWindow() changes Qt's own record of the active window at once.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
    }
};

} // namespace

TEST_F(ToolWindowsTest, SetupShowsThePreferencesAndSaveRewritesThem)
{
    MainWindow& main = startWindow();
    // These values go into the context after the preferences file was written, so the field checks
    // below show that setup fills itself from the preferences in memory.
    m_context.prefs.backupOnExit = QStringLiteral("1");
    m_context.prefs.baseDocumentDir = QStringLiteral("/docs");
    m_context.prefs.baseOwnerName = QStringLiteral("Kim");
    m_context.prefs.snapOn = 0;

    SetupWindow* setup = OpenSetupQuorvex(main.services(), main);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), TitlePrefix() + QStringLiteral("  Setup Quorvex"));
    // The open setup occupies the shared form slot under this mode name. That is why the second
    // opening further down returns null, and why the mode has to be empty again once the window is
    // gone.
    EXPECT_EQ(m_context.form.formMode, QStringLiteral("Setup Quorvex"));
    EXPECT_EQ(setup->tabs()->tabText(0), QStringLiteral("Options"));
    EXPECT_EQ(setup->tabs()->tabText(1), QStringLiteral("Documents settings"));
    EXPECT_TRUE(setup->toolTipsBox()->isChecked());
    EXPECT_FALSE(setup->snapBox()->isChecked());
    EXPECT_TRUE(setup->backupBox()->isChecked());
    EXPECT_EQ(setup->baseDirField()->text(), QStringLiteral("/docs"));
    EXPECT_TRUE(setup->baseDirField()->isReadOnly());
    EXPECT_EQ(setup->ownerField()->currentText(), QStringLiteral("Kim"));
    EXPECT_EQ(
        main.tips().tipFor(setup->saveButton()), QStringLiteral("Save the setup information."));

    // A second opening while the setup is open does nothing.
    EXPECT_EQ(OpenSetupQuorvex(main.services(), main), nullptr);

    setup->toolBarBox()->setChecked(false);
    setup->backupBox()->setChecked(false);
    setup->snapBox()->setChecked(true);
    setup->ownerField()->setEditText(QStringLiteral("Lee"));
    // A QPointer turns null when its object is destroyed. QTRY_VERIFY keeps the event loop running
    // until that happens, so a deferred deletion is allowed for; the raw setup pointer must not be
    // used after the key press.
    QPointer<SetupWindow> guard(setup);
    press(setup, Qt::AltModifier | Qt::Key_S);
    QTRY_VERIFY(guard.isNull());

    // The tool tips box was left ticked, so saving reports the tips as on although that setting
    // did not change.
    EXPECT_EQ(message(),
        QStringLiteral("Information: The global form tool tips have now been turned on."));
    EXPECT_FALSE(main.isToolBarShown());
    EXPECT_FALSE(m_context.form.formOpen);
    EXPECT_TRUE(m_context.form.formMode.isEmpty());
    const QString file = paths().preferencesFile;
    // Tick boxes are stored as "0" and "1". The tool bar and backup boxes were cleared above and
    // must read "0", while the snap box was ticked and must read "1".
    EXPECT_EQ(
        GetIniVal(file, QStringLiteral("Program Options"), QStringLiteral("Tool bar On Or Off")),
        "0");
    EXPECT_EQ(GetIniVal(file, QStringLiteral("Program Options"),
                  QStringLiteral("Backup database on exit")),
        "0");
    EXPECT_EQ(
        GetIniVal(file, QStringLiteral("Program Options"), QStringLiteral("Screen snap On or Off")),
        "1");
    EXPECT_EQ(
        GetIniVal(file, QStringLiteral("Document Options"), QStringLiteral("Base owner name")),
        "Lee");
    // This folder was put into memory only and its field was not touched, so finding it in the
    // file shows that saving also writes values the user left alone.
    EXPECT_EQ(GetIniVal(file, QStringLiteral("Document Options"),
                  QStringLiteral("Base document directory")),
        "/docs");
}

TEST_F(ToolWindowsTest, BackupPicturesTooIsOffUntilTickedAndThenArchivesThePictures)
{
    MainWindow& main = startWindow();
    const QString file = paths().preferencesFile;
    SetupWindow* setup = OpenSetupQuorvex(main.services(), main);
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->backupPicturesBox()->isChecked());
    setup->backupPicturesBox()->setChecked(true);
    // Calls the save directly instead of through its button or key. The setup pointer is not used
    // again until a fresh window is assigned to it below.
    setup->SaveQuorvexSetup();
    EXPECT_EQ(
        GetIniVal(file, QStringLiteral("Program Options"), QStringLiteral("Backup pictures too")),
        "1");

    // One picture is enough to give the backup something to archive, and it is the reason the
    // message below must end with a count of 1.
    ASSERT_TRUE(writeFile(paths().bookPictures + QStringLiteral("cover.png"), "a cover"));
    main.BackupDatabase();
    // The expected name is derived from the backup file name for m_context.today, the context's
    // own date, so the test does not depend on the day it runs.
    const QString archive
        = picturesArchiveFor(backupFileName(paths().databaseFile, m_context.today));
    EXPECT_TRUE(QFileInfo::exists(archive)) << message().toStdString();
    EXPECT_TRUE(message().endsWith(QStringLiteral("(1 pictures)"))) << message().toStdString();

    // Reopening shows that the choice survived the save: the box starts cleared in a new setup and
    // must now start ticked.
    setup = OpenSetupQuorvex(main.services(), main);
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->backupPicturesBox()->isChecked());
}

TEST_F(ToolWindowsTest, SetupSaveTurningTipsOffLeavesThatMessageAndRemovesTheMainTips)
{
    MainWindow& main = startWindow();
    // Makes sure there are tips to remove; without this, the zero count after the save would prove
    // nothing.
    ASSERT_GT(main.tips().countFor(&main), 0);
    SetupWindow* setup = OpenSetupQuorvex(main.services(), main);
    ASSERT_NE(setup, nullptr);
    setup->toolTipsBox()->setChecked(false);
    setup->SaveQuorvexSetup();
    EXPECT_EQ(message(),
        QStringLiteral("Information: The global form tool tips have now been turned off."));
    EXPECT_EQ(main.tips().countFor(&main), 0);
    EXPECT_EQ(m_context.prefs.toolTipsOn, 0);
}

TEST_F(ToolWindowsTest, SetupSavedUnchangedStillRewritesThePreferencesFile)
{
    MainWindow& main = startWindow();
    // With the file gone beforehand, its existence after the save can only come from the save
    // itself, even though no field was changed.
    ASSERT_TRUE(QFile::remove(paths().preferencesFile));
    SetupWindow* setup = OpenSetupQuorvex(main.services(), main);
    ASSERT_NE(setup, nullptr);
    setup->saveButton()->click();
    EXPECT_EQ(message(),
        QStringLiteral("Information: The global form tool tips have now been turned on."));
    const QString file = paths().preferencesFile;
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(
        GetIniVal(file, QStringLiteral("Program Options"), QStringLiteral("Tool tips On Or Off")),
        "1");
    EXPECT_EQ(
        GetIniVal(file, QStringLiteral("Document Options"), QStringLiteral("Use base owner")), "1");
}

TEST_F(ToolWindowsTest, SetupClosedWithoutSavingChangesNothingAndFolderCancelKeepsTheField)
{
    MainWindow& main = startWindow();
    m_context.prefs.baseDocumentDir = QStringLiteral("/before");
    SetupWindow* setup = OpenSetupQuorvex(main.services(), main);
    ASSERT_NE(setup, nullptr);

    m_requesters.folder.clear();
    press(setup, Qt::AltModifier | Qt::Key_G);
    EXPECT_EQ(m_requesters.folderTitles, QStringList({"Document base path"}));
    EXPECT_EQ(setup->baseDirField()->text(), QStringLiteral("/before"));
    m_requesters.folder = QStringLiteral("/picked");
    // The same request now returns a folder, so the field takes it. This changes the window alone;
    // the preferences are checked after Escape.
    setup->baseDirButton()->click();
    EXPECT_EQ(setup->baseDirField()->text(), QStringLiteral("/picked"));

    setup->fadingBox()->setChecked(true);
    QPointer<SetupWindow> guard(setup);
    press(setup, QKeyCombination(Qt::Key_Escape));
    QTRY_VERIFY(guard.isNull());
    // Both the picked folder and the fading box were changed in the window, and Escape must drop
    // both while still freeing the form slot.
    EXPECT_EQ(m_context.prefs.baseDocumentDir, QStringLiteral("/before"));
    EXPECT_EQ(m_context.prefs.fadingOn, 0);
    EXPECT_FALSE(m_context.form.formOpen);
}

TEST_F(ToolWindowsTest, SetupAndDumpDoNothingWhileARecordFormIsOpen)
{
    MainWindow& main = startWindow();
    // Fills the form slot by hand, which is all that setup and dump look at here; no real record
    // form is opened.
    m_context.form.formOpen = true;
    m_context.form.formMode = QStringLiteral("Edit Book");
    EXPECT_EQ(OpenSetupQuorvex(main.services(), main), nullptr);
    EXPECT_EQ(OpenDumpDatabaseTables(main.services()), nullptr);
    // A refused opening must leave the slot as it was. Overwriting the mode would mislabel the
    // form that is still open.
    EXPECT_EQ(m_context.form.formMode, QStringLiteral("Edit Book"));
}

TEST_F(ToolWindowsTest, F1InEachWindowOpensItsTopic)
{
    MainWindow& main = startWindow();
    SetupWindow* setup = OpenSetupQuorvex(main.services(), main);
    ASSERT_NE(setup, nullptr);
    press(setup, QKeyCombination(Qt::Key_F1));
    // Saving closes the setup and frees the form slot. Without it the dump window below would be
    // refused and the assertion on its pointer would fail.
    setup->SaveQuorvexSetup();
    DumpWindow* dump = OpenDumpDatabaseTables(main.services());
    ASSERT_NE(dump, nullptr);
    press(dump, QKeyCombination(Qt::Key_F1));
    EXPECT_EQ(m_help.topics, QStringList({"setup_menu.html", "dump_tables.html"}));
    // The quick keys and about windows open the pages their texts point to.
    QuickKeysWindow* keys = QuickKeys(main.services());
    press(keys, QKeyCombination(Qt::Key_F1));
    AboutWindow* about = AboutQuorvex(main.services());
    // The key goes to the text box and not to the about window, so F1 has to work from inside the
    // text as well.
    press(about->findChild<QTextEdit*>(), QKeyCombination(Qt::Key_F1));
    EXPECT_EQ(m_help.topics,
        QStringList({"setup_menu.html", "dump_tables.html", "quick-keys.html", "index.html"}));
    about->closeWindow();
    keys->closeWindow();
    dump->closeWindow();
}

TEST_F(ToolWindowsTest, DumpWindowListsTablesAndWritesTheTickedOnes)
{
    // The row has to be in the database before the main window starts; its title and author are
    // looked for in the exported files below.
    seedDatabase([](Database& db) { insertBook(db, "Dune", "Frank Herbert", "Chilton"); });
    MainWindow& main = startWindow();
    DumpWindow* dump = OpenDumpDatabaseTables(main.services());
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(dump->windowTitle(), TitlePrefix() + QStringLiteral("  Dump tables"));
    EXPECT_EQ(message(), QStringLiteral("Information: ") + dump->windowTitle());
    EXPECT_TRUE(m_context.form.formOpen);
    EXPECT_EQ(m_context.form.formMode, QStringLiteral("Dump Database"));
    EXPECT_EQ(dump->tableList()->headerItem()->text(0), QStringLiteral("Table name"));
    EXPECT_EQ(dump->tableList()->columnWidth(0), 196);
    EXPECT_EQ(dump->formatBox()->currentText(), QStringLiteral("Text format"));
    EXPECT_EQ(dump->formatBox()->itemText(1), QStringLiteral("XML data"));

    QStringList names;
    // Every table starts ticked, and the names are collected in list order because the message
    // positions checked later depend on that order.
    for (const DumpEntry& e : dump->entries()) {
        names << e.table;
        EXPECT_TRUE(e.checked);
    }
    EXPECT_EQ(names,
        QStringList({"addresses", "batteries", "books", "documents", "emails", "gadgets",
            "inventory", "lending", "recipes", "shopping"}));

    // Only books stays ticked.
    for (int i = 0; i < dump->tableList()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = dump->tableList()->topLevelItem(i);
        item->setCheckState(
            0, item->text(0) == QLatin1String("books") ? Qt::Checked : Qt::Unchecked);
    }
    QSignalSpy messages(dump, &DumpWindow::messageShown);
    dump->runButton()->click();
    EXPECT_EQ(message(), QStringLiteral("Information: Finished dumping seelcted tables"));
    // Ten tables give one message each and the closing message makes 11. They follow the list
    // order, so index 0 is addresses, which was skipped, and index 2 is books, which was
    // processed.
    EXPECT_EQ(messages.size(), 11);
    EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("addresses not selected"));
    EXPECT_EQ(messages.at(2).at(0).toString(), QStringLiteral("Currently processing books"));
    const QString temp = paths().tempDir;
    QFile csv(temp + QLatin1String("books_Export.Csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The leading line break shows that the title starts a row of its own after an earlier line.
    // In this format the fields are separated by bars; the spreadsheet format checked below uses
    // commas.
    EXPECT_TRUE(csv.readAll().contains("\r\nDune|Frank Herbert|"));
    EXPECT_FALSE(QFile::exists(temp + QLatin1String("addresses_Export.Csv")));

    // The window stays open for a dump in the other format.
    dump->formatBox()->setCurrentIndex(1);
    dump->runButton()->click();
    EXPECT_EQ(message(), QStringLiteral("Information: Finished dumping selected tables"));
    EXPECT_TRUE(QFile::exists(temp + QLatin1String("books_Export.XML")));
    EXPECT_TRUE(dump->isVisible());

    // For spreadsheets into a folder the user picks; the next time starts there.
    dump->formatBox()->setCurrentIndex(2);
    EXPECT_EQ(dump->formatBox()->currentText(), QStringLiteral("CSV (spreadsheets)"));
    test::TempFolder sheets;
    m_requesters.folder = sheets.path();
    // Two runs are needed to see the folder being remembered: the first request starts in the
    // default place, the second in the folder picked during the first.
    for (int run = 0; run < 2; ++run)
        dump->runButton()->click();
    ASSERT_EQ(m_requesters.folderStarts.size(), 2);
    EXPECT_NE(m_requesters.folderStarts[0], sheets.path()); // Documents the first time
    EXPECT_EQ(m_requesters.folderStarts[1], sheets.path());
    EXPECT_EQ(message(), "Information: Finished dumping selected tables to " + sheets.path());
    EXPECT_TRUE(test::readFile(sheets.file("books.csv")).contains("\r\nDune,Frank Herbert,"));
    EXPECT_EQ(saveFolderFor(paths(), "spreadsheet"), sheets.path());
    m_requesters.folder.clear(); // cancelled: nothing written
    // The file from the earlier runs is deleted so that its absence after the cancelled run shows
    // that nothing was written.
    QFile::remove(sheets.file("books.csv"));
    dump->runButton()->click();
    EXPECT_FALSE(QFile::exists(sheets.file("books.csv")));

    QPointer<DumpWindow> guard(dump);
    dump->exitButton()->click();
    QTRY_VERIFY(guard.isNull());
    EXPECT_FALSE(m_context.form.formOpen);
}

TEST_F(ToolWindowsTest, DumpWindowReportsAnUnwritableFolderAndGoesOn)
{
    MainWindow& main = startWindow();
    // The Temporary folder replaced by a plain file: nothing can be created inside it.
    QDir(paths().tempDir).removeRecursively();
    {
        // tempDir ends with a separator, and chopped(1) removes it so that the path can name a
        // plain file. The inner scope closes the file before the dump starts.
        QFile blocker(paths().tempDir.chopped(1));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    DumpWindow* dump = OpenDumpDatabaseTables(main.services());
    ASSERT_NE(dump, nullptr);
    QSignalSpy messages(dump, &DumpWindow::messageShown);
    dump->SelectDatabaseDumpMode();
    // Each of the ten tables gives two messages, one as it is taken up and one for the failure,
    // and the closing message makes 21. One failure must not stop the remaining tables.
    ASSERT_EQ(messages.size(), 21);
    for (int i = 0; i < 10; ++i) {
        // The file and the system's reason follow.
        const QString text = messages.at(2 * i + 1).at(0).toString();
        EXPECT_TRUE(text.startsWith("Could not create the output disk file " + paths().tempDir))
            << text.toStdString();
        // The second signal argument carries the kind of the message, so the failure is marked as
        // an error and not merely worded as one.
        EXPECT_EQ(messages.at(2 * i + 1).at(1).toInt(), int(StatusKind::Error));
    }
    EXPECT_EQ(message(), QStringLiteral("Information: Finished dumping seelcted tables"));
    dump->closeWindow();
}

TEST_F(ToolWindowsTest, DumpWindowOnADatabaseWithoutTables)
{
    MainWindow& main = startWindow();
    Database empty;
    ASSERT_TRUE(empty.open(m_folder.file(QStringLiteral("empty.yvn"))));
    // The database is swapped after startup, so the main window comes up over a normal one. The
    // dump window must then list the tables of whichever database the context holds when it opens,
    // here none.
    m_context.db = std::move(empty);
    DumpWindow* dump = OpenDumpDatabaseTables(main.services());
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(dump->tableList()->topLevelItemCount(), 0);
    dump->SelectDatabaseDumpMode();
    EXPECT_EQ(message(), QStringLiteral("Error: No tables inside this database to process"));
    dump->closeWindow();
}

TEST_F(ToolWindowsTest, QuickKeysListsTheRowsWithRedHeadingsAndKeepsAnOpenForm)
{
    MainWindow& main = startWindow();
    m_context.form.formOpen = true;
    m_context.form.formMode = QStringLiteral("Add Book");
    // Goes through the registered hook, as the main window would. The test takes no window from
    // that call, so it searches the top-level widgets for one of the right type.
    main.hooks().windows.quickKeys(main);
    QuickKeysWindow* keys = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* k = qobject_cast<QuickKeysWindow*>(w))
            keys = k;
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->size(), QSize(430, 535));
    EXPECT_EQ(
        keys->windowTitle(), TitlePrefix() + QStringLiteral("  Quick keyboard shortcut keys list"));
    QTreeWidget* list = keys->list();
    EXPECT_EQ(list->columnWidth(0), 100);
    EXPECT_EQ(list->columnWidth(1), 278);
    // The count is asserted because fixed rows are read below: 46 rows run from index 0 to 45, and
    // the last one has an empty key column.
    ASSERT_EQ(list->topLevelItemCount(), 46);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Common to all forms"));
    EXPECT_EQ(list->topLevelItem(0)->foreground(1).color(), QColor(204, 35, 51));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("ESC"));
    EXPECT_FALSE(list->topLevelItem(2)->icon(0).isNull());
    EXPECT_EQ(list->topLevelItem(44)->text(1), QStringLiteral("Change to the Shopping database"));
    EXPECT_TRUE(list->topLevelItem(45)->text(0).isEmpty());

    QPointer<QuickKeysWindow> guard(keys);
    press(keys, QKeyCombination(Qt::Key_Escape));
    QTRY_VERIFY(guard.isNull());
    // Quick keys may be opened over a record form, so closing it must leave the form slot
    // untouched, unlike closing setup or dump.
    EXPECT_TRUE(m_context.form.formOpen);
    EXPECT_EQ(m_context.form.formMode, QStringLiteral("Add Book"));
}

TEST_F(ToolWindowsTest, AboutShowsTheBannerAndTheRichText)
{
    MainWindow& main = startWindow();
    AboutWindow* about = AboutQuorvex(main.services());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->size(), QSize(320, 295));
    EXPECT_EQ(about->windowTitle(), TitlePrefix() + QStringLiteral("  About Quorvex(c)"));
    EXPECT_EQ(message(), QStringLiteral("Information: ") + about->windowTitle());
    EXPECT_FALSE(about->banner()->pixmap().isNull());
    EXPECT_EQ(about->banner()->size(), QSize(320, 80));
    EXPECT_TRUE(about->textLoaded());
    EXPECT_TRUE(about->textBox()->isReadOnly());
    EXPECT_TRUE(about->textBox()->toPlainText().contains(QStringLiteral("Quorvex(c) v1.11.0")));
    EXPECT_TRUE(about->textBox()->toPlainText().contains(
        QStringLiteral("GNU General Public License, version 3 or (at your option) any later")));
    EXPECT_EQ(main.tips().tipFor(about->banner()), QStringLiteral("Just a quick about screen!"));
    about->closeWindow();
}

TEST_F(ToolWindowsTest, DonationOpensTheAddressAndReportsBothOutcomes)
{
    MainWindow& main = startWindow();
    DonationSettings settings;
    settings.host = QStringLiteral("https://pay.example");
    settings.account = QStringLiteral("me@example.org");
    // The code contains characters that separate fields in the address. They must be escaped, & as
    // %26 and = as %3D, so "Q&x=1" stays one value and does not start a new field x.
    settings.itemCode = QStringLiteral("Q&x=1");
    PayPalDonation(main.services(), settings);
    ASSERT_EQ(m_fakeShell.urls.size(), 1);
    EXPECT_EQ(m_fakeShell.urls[0].toString(QUrl::FullyEncoded),
        QStringLiteral("https://pay.example/xclick/business=me@example.org&item_name=Q%26x%3D1"
                       "&no_note=1&tax=0&no_shipping=1&currency_code=AUD&amount=40.00"));
    EXPECT_EQ(
        message(), QStringLiteral("Information: Sent Quorvex(c) user to PayPal donations page"));

    m_fakeShell.succeed = false;
    main.hooks().windows.donation(main);
    EXPECT_EQ(
        message(), QStringLiteral("Error: Could not launch browser to the PayPal donations page"));
}

TEST(HelpPages, EveryTopicTheProgramAsksForHasAPage)
{
    QStringList wanted;
    for (const TableInfo& table : tableCatalog())
        wanted << table.helpTopic;
    wanted << QStringList{"address-tab.html", "postcode-button.html", "battery-lookup.html",
        "book-details.html", "lending-form.html", "main-gadget-details.html",
        "main-item-details.html", "export-addresses.html", "document-browser.html",
        "inventory-lookup.html", "recipe-tab.html", "add-new-battery.html",
        "main-document-details.html", "shopping-form.html", "shoppinglist-tab.html",
        "setup_menu.html", "dump_tables.html", "index.html", "quick-keys.html"};
    // Nineteen topics are named here and the rest come from the table catalog, one per table, so
    // the total of 28 requires nine tables. Adding a table or a topic means changing this number.
    ASSERT_EQ(wanted.size(), 28);
    QStringList contents;
    for (const HelpTopic& t : helpTopics())
        contents << t.topic;
    for (const QString& topic : wanted) {
        EXPECT_TRUE(isHelpTopic(topic)) << topic.toStdString();
        // A topic needs an entry in the help contents as well as a page, otherwise the reader
        // could open it but not find it in the list.
        EXPECT_TRUE(contents.contains(topic)) << topic.toStdString();
        QFile page(QStringLiteral(":/help/") + topic);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << topic.toStdString();
        const QByteArray html = page.readAll();
        EXPECT_TRUE(html.contains("<h1>")) << topic.toStdString();
        // Alt+H is no key of the main window: a table's page does not promise it.
        if (std::any_of(tableCatalog().begin(), tableCatalog().end(),
                [&](const TableInfo& table) { return table.helpTopic == topic; })) {
            EXPECT_FALSE(html.contains("Alt+H")) << topic.toStdString();
        }
        // Every link leads to a page that is there.
        qsizetype at = 0;
        while ((at = html.indexOf("href=\"", at)) >= 0) {
            // Steps over the six characters of href=" so that at points to the target, and the
            // next search moves forward. With a match at 10, the target starts at 16; for
            // index.html the closing quote is at 26, so ten characters are taken.
            at += 6;
            const QString target = QString::fromUtf8(html.mid(at, html.indexOf('"', at) - at));
            EXPECT_TRUE(isHelpTopic(target))
                << topic.toStdString() << " -> " << target.toStdString();
        }
    }
    // Neither a path that climbs out of the help folder nor an unknown page name may count as a
    // topic.
    EXPECT_FALSE(isHelpTopic(QStringLiteral("../etc/passwd")));
    EXPECT_FALSE(isHelpTopic(QStringLiteral("no-such-page.html")));
}

TEST(HelpPages, HelpWindowShowsTheTopicOrTheIndex)
{
    HelpWindowViewer viewer;
    viewer.showTopic(nullptr, QStringLiteral("book-collection.html"));
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_EQ(viewer.window()->currentTopic(), QStringLiteral("book-collection.html"));
    EXPECT_TRUE(
        viewer.window()->browser()->toPlainText().contains(QStringLiteral("The book collection")));
    ASSERT_NE(viewer.window()->contents()->currentItem(), nullptr);
    EXPECT_EQ(
        viewer.window()->contents()->currentItem()->text(), QStringLiteral("The book collection"));
    // The same viewer is asked for a page that does not exist; it must fall back to the index
    // instead of staying on the previous topic.
    viewer.showTopic(nullptr, QStringLiteral("missing.html"));
    EXPECT_EQ(viewer.window()->currentTopic(), QStringLiteral("index.html"));
}

TEST_F(ToolWindowsTest, TheHighlightedRowComesBackAfterEachWindowCloses)
{
    seedDatabase([](Database& db) {
        for (const char* title : {"Dune", "Emma", "Ivanhoe", "Kim"})
            ASSERT_TRUE(db.exec("INSERT INTO books(title) VALUES(?)", {title}));
    });
    writePreferences([](Preferences& p) { p.lastTable = "Books"; });
    RegisterToolWindows(m_hooks.windows);
    // This test needs a real help viewer, because F1 has to open a window that can be closed
    // again. The fixture's own one is used elsewhere to record topics, so startup is done by hand
    // here instead of through startWindow().
    HelpWindowViewer help;
    m_shell = RunStartup(m_context, {&m_requesters, &help, &m_fakeShell, &m_messages},
        std::move(m_hooks), {programDir(), Today});
    MainWindow& main = *m_shell.window;
    // The rows must have arrived before one is clicked, since the click position is computed from
    // the model's second row.
    ASSERT_TRUE(waitForList(main));
    QTableView* list = main.masterList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
        list->visualRect(main.list().model().index(1, 0)).center());
    ASSERT_EQ(main.list().highlightedRow(), 1);

    // Setup and dump hold the form slot and reset it as they close; quick keys, about and
    // the help do not. Either way the row comes back, every time.
    for (const QKeyCombination key :
        {Qt::AltModifier | Qt::Key_S, Qt::AltModifier | Qt::Key_Q, Qt::AltModifier | Qt::Key_D,
            QKeyCombination(Qt::Key_F1), Qt::AltModifier | Qt::Key_A}) {
        press(&main, key);
        // Waits until another window is active, otherwise Escape would be sent to the main window.
        // The matching wait below lets the main window become active again before its row is
        // checked.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != &main; }));
        press(QApplication::activeWindow(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
        EXPECT_EQ(main.list().highlightedRow(), 1) << QKeySequence(key).toString().toStdString();
        // The form slot keeps its own row number, which setup and dump reset as they close. It
        // must come back together with the visible highlight, so that both name the same row.
        EXPECT_EQ(m_context.form.editRow, 1);
    }
}
