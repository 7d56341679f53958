// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/prefs/IniFile.h"
#include "core/prefs/PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::readFile;
using quorvex::test::writeFile;

namespace {

// Checks how preferences travel between a Preferences value and its INI file. Reading a missing
// file first writes the default one, while a file that exists is taken as it is. Saving edits the
// text in place: known keys change where they stand, missing ones are added to their group and
// foreign lines stay. The tests mostly read, change some fields, save and then compare bytes or
// lines, so spelling, order and CRLF line ends all count. A few settings have defaults in
// Preferences itself and stay out of the file until they are changed.
int countOf(const QByteArray& haystack, const char* needle)
{
    return int(haystack.count(needle));
}

} // namespace

TEST(PreferencesFile, NewFileIsByteForByteTheDefaultFile)
{
    test::TempFolder dir;
    const QString path = dir.file("Yalvorn Quorvex v1.11.0.yvn.Ini");
    ASSERT_TRUE(CreatePreferencesFile(path));
    const QByteArray expected = readFile(test::testDataPath("prefs/default.ini"));
    // Without this check an empty reference would let an empty written file pass the comparison.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(readFile(path), expected);

    // Creating again replaces whatever was there.
    writeFile(path, "[Program Options]\r\nTool bar On or Off = 0\r\n");
    ASSERT_TRUE(CreatePreferencesFile(path));
    EXPECT_EQ(readFile(path), expected);
}

TEST(PreferencesFile, FirstStartWritesDefaultsAndReadsThem)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    // The path does not exist yet, so this read also creates the file, and the values below come
    // from that default text.
    const Preferences prefs = ReadPreferencesFile(path);
    EXPECT_EQ(readFile(path), readFile(test::testDataPath("prefs/default.ini")));
    EXPECT_EQ(prefs.toolBarOn, 1);
    EXPECT_EQ(prefs.toolTipsOn, 1);
    EXPECT_EQ(prefs.fadingOn, 1);
    EXPECT_EQ(prefs.snapOn, 1);
    // This setting is kept as text, unlike the numeric switches around it, so a missing key reads
    // as an empty string and not as 0.
    EXPECT_EQ(prefs.backupOnExit, QString("1"));
    EXPECT_EQ(prefs.useBaseForCategories, 1);
    EXPECT_EQ(prefs.useBaseOwner, 1);
    EXPECT_EQ(prefs.lastTable, QString());
    EXPECT_EQ(prefs.lastPictureDir, QString());
    EXPECT_EQ(prefs.baseDocumentDir, QString());
    for (const QString& text : prefs.lastSearch)
        EXPECT_EQ(text, QString());
}

TEST(PreferencesFile, HandEditedFileReadsCaseBlindTrimmedAndSkipsGarbage)
{
    // The shared test file is only read here. The test that saves these preferences works on a
    // copy, because saving would rewrite the file.
    const Preferences prefs = ReadPreferencesFile(test::testDataPath("prefs/hand-edited.ini"));
    EXPECT_EQ(prefs.toolBarOn, 0); // "TOOL BAR ON OR OFF=0"
    EXPECT_EQ(prefs.toolTipsOn, 1); // spaces and tabs around the value
    EXPECT_EQ(prefs.fadingOn, 7); // leading number of "7 frames"
    EXPECT_EQ(prefs.snapOn, 0); // "yes" is no number
    EXPECT_EQ(prefs.backupOnExit, QString("1"));
    EXPECT_EQ(prefs.lastTable, QString("Books")); // not the [Other] group's value
    EXPECT_EQ(prefs.lastSearchFor(TableId::Books), QString("the hobbit"));
    EXPECT_EQ(prefs.lastSearchFor(TableId::Lending), QString("O'Brien"));
    EXPECT_EQ(prefs.lastSearchFor(TableId::Addresses), QString());
    // No "Document Options" group: empty texts and zeros.
    EXPECT_EQ(prefs.baseDocumentDir, QString());
    // The 1 seen on a first start comes from the default file's text. With the group missing, the
    // number is 0.
    EXPECT_EQ(prefs.useBaseForCategories, 0);
    EXPECT_EQ(prefs.useBaseOwner, 0);
}

TEST(PreferencesFile, NumbersAreTheLeadingDecimalInteger)
{
    // Reading stops at the first character that cannot belong to the integer, so "1.9" gives 1,
    // and text without a leading number gives 0. A number too large for int is capped: 99999999999
    // becomes 2147483647.
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"0", 0}, {"", 0}, {"abc", 0},
        {"12abc", 12}, {"-3", -3}, {"+4", 4}, {"007", 7}, {"1.9", 1}, {"99999999999", 2147483647}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(preferenceNumber(text), number) << text;
}

TEST(PreferencesFile, SaveCapitalisesTwoKeysInPlaceAndRoundTrips)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    Preferences prefs = ReadPreferencesFile(path);
    prefs.toolBarOn = 0;
    prefs.snapOn = 0;
    prefs.lastTable = "Books";
    prefs.lastNoteDir = "/home/me/notes";
    prefs.lastSearchFor(TableId::Addresses) = "O'Brien";
    prefs.lastSearchFor(TableId::Lending) = "lent";
    prefs.baseOwnerName = "Me";
    prefs.useBaseOwner = 0;
    ASSERT_TRUE(SavePreferencesFile(path, prefs));

    const QByteArray saved = readFile(path);
    // The expected bytes are the default file with only the touched lines changed, so a moved
    // line, a lost space or another line end fails the test. replace() changes every occurrence,
    // so each text replaced here must stand only once in default.ini.
    QByteArray expected = readFile(test::testDataPath("prefs/default.ini"));
    expected.replace("Tool bar On or Off = 1", "Tool bar On Or Off = 0");
    // The value is still 1; only the spelling changes. Saving rewrites the key even when its
    // setting was left alone.
    expected.replace("Tool tips On or Off = 1", "Tool tips On Or Off = 1");
    // This key keeps its lower-case "or", so the new spelling must not be applied to every "On or
    // Off" key.
    expected.replace("Screen snap On or Off = 1", "Screen snap On or Off = 0");
    expected.replace("Last Database = ", "Last Database = Books");
    expected.replace("Last note directory = ", "Last note directory = /home/me/notes");
    expected.replace("Last address string = ", "Last address string = O'Brien");
    expected.replace("Last lending string = ", "Last lending string = lent");
    expected.replace("Base owner name = ", "Base owner name = Me");
    expected.replace("Use base owner = 1", "Use base owner = 0");
    EXPECT_EQ(saved, expected);
    // "Tool bar On" begins both spellings, so a count of 1 shows that the old line was replaced
    // and not joined by a second one.
    EXPECT_EQ(countOf(saved, "Tool bar On"), 1);

    const Preferences back = ReadPreferencesFile(path);
    EXPECT_EQ(back.toolBarOn, 0);
    EXPECT_EQ(back.toolTipsOn, 1);
    EXPECT_EQ(back.snapOn, 0);
    EXPECT_EQ(back.lastTable, QString("Books"));
    EXPECT_EQ(back.lastNoteDir, QString("/home/me/notes"));
    EXPECT_EQ(back.lastSearchFor(TableId::Addresses), QString("O'Brien"));
    EXPECT_EQ(back.lastSearchFor(TableId::Lending), QString("lent"));
    EXPECT_EQ(back.baseOwnerName, QString("Me"));
    EXPECT_EQ(back.useBaseOwner, 0);

    // A second save changes nothing more.
    ASSERT_TRUE(SavePreferencesFile(path, back));
    // Saving what was just read must give the same bytes, or the file would drift with each save.
    EXPECT_EQ(readFile(path), saved);
}

TEST(PreferencesFile, SaveAppendsAMissingGroupAndKeysInOrder)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    // Saving writes to the file it is given, so the test works on a copy of the shared one.
    writeFile(path, readFile(test::testDataPath("prefs/hand-edited.ini")));
    Preferences prefs = ReadPreferencesFile(path);
    prefs.baseDocumentDir = "/docs";
    ASSERT_TRUE(SavePreferencesFile(path, prefs));

    const QStringList lines = QString::fromUtf8(readFile(path)).split("\r\n");
    // Keeps the start index below from going negative. The six lines are one group header, four
    // keys and the empty string that split() leaves after the last CRLF.
    ASSERT_GE(lines.size(), 6);
    // The file ends with the new group, its four keys in order, and the final line end.
    EXPECT_EQ(lines.mid(lines.size() - 6),
        QStringList({"[Document Options]", "Base document directory = /docs",
            "Use base for categories = 0", "Base owner name = ", "Use base owner = 0", ""}));
    // The hand-edited key took the saved spelling where it stood.
    EXPECT_EQ(lines.at(2), QString("Tool bar On Or Off = 0"));
    EXPECT_EQ(lines.at(3), QString("Tool tips On Or Off = 1"));
    // A line that is no key is kept in its place.
    EXPECT_EQ(lines.at(4), QString("this line is garbage"));
    // Keys the file lacked were added at the end of their group, before [Other], in order.
    const qsizetype other = lines.indexOf("[Other]");
    // indexOf() gives -1 when the header is missing, which would spoil the position worked out
    // from it.
    ASSERT_GT(other, 0);
    // Of these ten lines the first was already in the file, and the other nine are the added keys.
    EXPECT_EQ(lines.mid(other - 10, 10),
        QStringList({"Last lending string = O'Brien",
            "Last picture directory = ", "Last note directory = ", "Last address string = ",
            "Last battery string = ", "Last document string = ", "Last gadget string = ",
            "Last inventory string = ", "Last recipe string = ", "Last shopping string = "}));
    // Keys are matched within their group, so the key of the same name under [Other] keeps its
    // value.
    EXPECT_EQ(lines.at(other + 1), QString("Last Database = Wrong group"));
}

TEST(PreferencesFile, UnreadableFileReadsAsEmptyAndZeroAndIsNotReplaced)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    // A directory at the path exists but cannot be read or written as a file, which sets this case
    // apart from a missing file.
    ASSERT_TRUE(QDir().mkpath(path));
    const Preferences prefs = ReadPreferencesFile(path);
    // Zero, not the 1 of a first start: defaults are written only when nothing exists at the path.
    EXPECT_EQ(prefs.toolBarOn, 0);
    EXPECT_EQ(prefs.toolTipsOn, 0);
    EXPECT_EQ(prefs.fadingOn, 0);
    EXPECT_EQ(prefs.snapOn, 0);
    EXPECT_EQ(prefs.backupOnExit, QString());
    EXPECT_EQ(prefs.lastTable, QString());
    EXPECT_EQ(prefs.useBaseOwner, 0);
    // The failed save has to be reported and must leave the directory standing.
    EXPECT_FALSE(SavePreferencesFile(path, prefs));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(PreferencesFile, AnExistingEmptyFileIsUsedAsItIs)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    // An empty file counts as existing, so reading it neither writes the defaults nor takes their
    // values.
    writeFile(path, "");
    const Preferences prefs = ReadPreferencesFile(path);
    EXPECT_EQ(prefs.toolBarOn, 0);
    EXPECT_EQ(prefs.backupOnExit, QString());
    EXPECT_TRUE(readFile(path).isEmpty());
}

TEST(PreferencesFile, TheWebSearchHostIsAbsentUntilSetAndThenKept)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    Preferences prefs = ReadPreferencesFile(path);
    // The default file has no such key, so this value comes from Preferences itself.
    EXPECT_EQ(prefs.webSearchHost, QString("https://www.google.com"));
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    // An unchanged default is not written, so a plain save does not add the group.
    EXPECT_FALSE(readFile(path).contains("Web Services"));

    prefs.webSearchHost = "https://search.example.org";
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    EXPECT_TRUE(readFile(path).contains("Web search host = https://search.example.org"));
    EXPECT_EQ(ReadPreferencesFile(path).webSearchHost, QString("https://search.example.org"));

    // Set back to the default, the key stays and says so; an empty key means the default.
    prefs.webSearchHost = Preferences{}.webSearchHost;
    // Once the key exists, the default must be written too. If the line were left alone, the next
    // read would bring back the example host.
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    EXPECT_TRUE(readFile(path).contains("Web search host = https://www.google.com"));
    writeFile(path, "[Web Services]\r\nWeb search host = \r\n");
    EXPECT_EQ(ReadPreferencesFile(path).webSearchHost, QString("https://www.google.com"));
}

TEST(PreferencesFile, BackupPicturesIsAbsentUntilTickedThenWrittenAtTheEndOfItsGroup)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    Preferences prefs = ReadPreferencesFile(path);
    EXPECT_EQ(prefs.backupPicturesToo, 0);
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    // Zero together with a missing key writes nothing, so the file of a user who never ticked it
    // stays as it was.
    EXPECT_FALSE(readFile(path).contains("Backup pictures too"));

    prefs.backupPicturesToo = 1;
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    const QByteArray saved = readFile(path);
    // After the last key of "Program Options" and before the next group's header.
    const qsizetype key = saved.indexOf("Backup pictures too = 1\r\n");
    // Fatal, because the order checks below mean nothing if the line was not found.
    ASSERT_GE(key, 0);
    EXPECT_GT(key, saved.indexOf("Last lending string"));
    EXPECT_LT(key, saved.indexOf("[Document Options]"));
    EXPECT_EQ(ReadPreferencesFile(path).backupPicturesToo, 1);

    // Unticked again, the key stays and says so.
    prefs.backupPicturesToo = 0;
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    // Exactly one line shows that the existing key was changed in place.
    EXPECT_EQ(countOf(readFile(path), "Backup pictures too = 0\r\n"), 1);
    EXPECT_EQ(ReadPreferencesFile(path).backupPicturesToo, 0);
}

TEST(PreferencesFile, TheBookServiceAddressesAreSettingsWithDefaults)
{
    test::TempFolder dir;
    const QString path = dir.file("prefs.Ini");
    Preferences prefs = ReadPreferencesFile(path);
    EXPECT_EQ(prefs.bookServiceUrl, QString("https://www.isfdb.org/cgi-bin/rest/getpub.cgi?"));
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    EXPECT_FALSE(readFile(path).contains("Web Services"));

    prefs.bookServiceUrl = "http://127.0.0.1:8080/cgi-bin/rest/getpub.cgi?";
    prefs.booksellerHost = "https://books.example";
    ASSERT_TRUE(SavePreferencesFile(path, prefs));
    const Preferences read = ReadPreferencesFile(path);
    EXPECT_EQ(read.bookServiceUrl, prefs.bookServiceUrl);
    EXPECT_EQ(read.booksellerHost, prefs.booksellerHost);
    // Each key is decided for itself: the group now exists because of the two changed addresses,
    // yet the web search host still has its default and stays out of the file.
    EXPECT_EQ(read.webSearchHost, Preferences{}.webSearchHost);
    EXPECT_FALSE(readFile(path).contains("Web search host"));
}
