// SPDX-License-Identifier: GPL-3.0-or-later
// The Files menu's vCard commands: a file picked, the cards imported and listed, the
// outcome in the status bar; the addresses written to the file named.
#include "core/vcard/VCardParser.h"
#include "support/FormFixture.h"

#include <QPushButton>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Runs vCard import and export through the window's own menu actions and checks what comes out the
// other end. A test first puts the answers to the file requester, and where needed to the question
// box, into the fixture's requesters and messages, then triggers the action. The outcome is read
// from the database, the list on screen and the status bar, or from the file written. SetUp shows
// the address table, because the list that the tests read has to be the one the imported cards
// land in.
class VCardCommands : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        showTable("Addresses");
    }

    // Both run from the Files menu.
    void importVCard() { window->action(MainWindow::Command::ImportVCard)->trigger(); }
    void exportVCard() { window->action(MainWindow::Command::ExportVCard)->trigger(); }
};

} // namespace

TEST_F(VCardCommands, ImportListsTheNewAddressesAndSaysWhatWasSkipped)
{
    const QString file = folder.file("friends.vcf");
    // Two whole cards and a third that breaks off before END:VCARD, which gives the "2 new" and "1
    // skipped" below. The second has no N line, and its apostrophe and ampersand must reach the
    // list unchanged.
    ASSERT_TRUE(writeFile(file,
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:O'Brien & Co\r\nORG:O'Brien & Co\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nFN:Cut"));
    requesters.answer = file;
    importVCard();

    EXPECT_EQ(requesters.lastAsked().value(0), "Import vCard");
    EXPECT_FALSE(requesters.lastAsked().value(1).startsWith(context.paths.programDir));
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM addresses"), "2");
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().cellTexts(0).value(0), "Ann Lee");
    EXPECT_EQ(list().cellTexts(1).value(0), "O'Brien & Co");
    // Only the start is compared, so the text after the counts may vary.
    EXPECT_TRUE(messageField().startsWith(
        "Information: friends.vcf: 2 new, 0 already present, 0 updated, 1 skipped"))
        << messageField().toStdString();

    // The requester still answers with the same path, so the second import reads the new content.
    ASSERT_TRUE(writeFile(file, "not a vCard"));
    importVCard();
    EXPECT_EQ(requesters.lastAsked().value(1), folder.path()); // where the last file was
    EXPECT_EQ(messageField(), "Error: friends.vcf: The file holds no vCard (no BEGIN:VCARD line).");
    EXPECT_EQ(list().rowCount(), 2);

    requesters.answer.clear(); // cancelled: nothing happens
    importVCard();
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM addresses"), "2");
}

TEST_F(VCardCommands, ExportWritesEveryAddressToTheFileNamed)
{
    insert(TableId::Addresses, {"Dr", "Ann", "", "Lee"});
    insert(TableId::Addresses, {"", "Bo", "", "Ng"});
    requesters.saveAnswer = folder.file("out.vcf");
    exportVCard();
    // Stops the test here when no requester was opened, since the next lines index the first call.
    ASSERT_EQ(requesters.saveCalls.size(), 1u);
    EXPECT_FALSE(requesters.saveCalls[0].start.startsWith(context.paths.tempDir));
    EXPECT_TRUE(requesters.saveCalls[0].start.endsWith("/Addresses.vcf"));
    EXPECT_EQ(messageField(), "Information: 2 address(es) exported to " + folder.file("out.vcf"));
    const VCardFile written = parseVCards(readFile(folder.file("out.vcf")));
    ASSERT_EQ(written.cards.size(), 2u);
    EXPECT_EQ(written.cards[0].version, "4.0");

    // The status bar offers the folder; a desktop that opens nothing says so.
    QPushButton* open = window->status().actionButton();
    ASSERT_TRUE(open->isVisible());
    EXPECT_EQ(open->text(), "Open folder");
    open->click();
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls[0], QUrl::fromLocalFile(folder.path()));
    // From here the desktop refuses to open the folder, so the second click on the same button
    // must end in an error message.
    shell.succeed = false;
    open->click();
    EXPECT_EQ(messageField(),
        "Error: The folder " + folder.path()
            + " could not be opened: no program on this computer opens folders");
    EXPECT_FALSE(open->isVisible()); // gone with the next message

    // The next export starts where this one wrote.
    exportVCard();
    // The folder of the last export is kept but its file name is not: the suggestion is
    // Addresses.vcf again, not out.vcf.
    EXPECT_EQ(requesters.saveCalls.back().start, folder.path() + "/Addresses.vcf");

    // The parent folders do not exist, so the file cannot be created. Only the prefix of the
    // message is checked, as the reason follows it.
    requesters.saveAnswer = folder.file("no/such/folder/out.vcf");
    exportVCard();
    EXPECT_TRUE(messageField().startsWith("Error: The addresses could not be exported: "))
        << messageField().toStdString();
}

TEST_F(VCardCommands, KnownCardsThatDifferAskWhetherToUpdateThem)
{
    insert(TableId::Addresses, {"Dr", "Ann", "", "Lee"});
    requesters.saveAnswer = folder.file("out.vcf");
    exportVCard();
    // Kept as the base for the changed file below, so that the title is the one thing that differs
    // from the stored address.
    const QByteArray exported = readFile(folder.file("out.vcf"));
    requesters.answer = folder.file("out.vcf");

    // The same cards again: known and alike, so nothing to ask.
    importVCard();
    EXPECT_TRUE(messages.choiceQuestions.empty());
    EXPECT_EQ(messageField(), "Information: out.vcf: 0 new, 1 already present, 0 updated.");

    // replace() works in place, hence the copy of the constant array.
    ASSERT_TRUE(writeFile(folder.file("out.vcf"), QByteArray(exported).replace("Dr", "Prof")));
    const struct
    {
        // Index into the answers offered: 0 is "Skip existing", 1 is "Update existing", and -1 is
        // a question closed without an answer.
        int choice;
        const char* title; // afterwards
        const char* status;
    } cases[] = {
        {-1, "Dr", "Information: out.vcf: 0 new, 1 already present, 0 updated."}, // cancelled
        {0, "Dr", "Information: out.vcf: 0 new, 1 already present, 0 updated."},
        {1, "Prof", "Information: out.vcf: 0 new, 0 already present, 1 updated."},
    };
    // The updating case has to stay last. Once the stored title is "Prof" the file and the
    // database are alike, and a further import would ask nothing.
    for (const auto& c : cases) {
        // Emptied each round, so that the size of 1 below counts this import's question alone.
        messages.choiceQuestions.clear();
        messages.choice = c.choice;
        importVCard();
        ASSERT_EQ(messages.choiceQuestions.size(), 1u) << c.choice;
        EXPECT_EQ(
            messages.choiceQuestions[0].second, QStringList({"Skip existing", "Update existing"}));
        EXPECT_TRUE(messages.choiceQuestions[0].first.startsWith(
            "1 of the 1 card(s) in out.vcf are already among the addresses, and 1 of those"))
            << messages.choiceQuestions[0].first.toStdString();
        EXPECT_EQ(context.db.scalar("SELECT title FROM addresses"), c.title) << c.choice;
        EXPECT_EQ(context.db.scalar("SELECT count(*) FROM addresses"), "1");
        if (c.choice >= 0) {
            EXPECT_EQ(messageField(), c.status) << c.choice;
        }
    }
}
