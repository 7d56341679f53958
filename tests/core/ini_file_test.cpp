// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/prefs/IniFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::readFile;
using quorvex::test::writeFile;

namespace {

// Checks INI settings at two levels: a document in memory, parsed from text and edited line by
// line, and the functions that get or set one value in a file on disk. The document tests parse a
// text, look up or change values, and compare the resulting text, so that comments, unknown lines
// and order are seen to survive. The file tests add what the disk brings in: missing files, a
// folder at the path, and a file that may not be read.
IniDocument fromText(const char* text)
{
    IniDocument ini;
    ini.setText(QByteArray(text));
    return ini;
}

} // namespace

TEST(IniDocument, ReadsCaseBlindTrimmedAndIgnoresGarbage)
{
    const IniDocument ini = fromText("; Colour = comment\r\n"
                                     "[Colours]\r\n"
                                     "Red = 1\r\n"
                                     "garbage without equals\r\n"
                                     "= no key\r\n"
                                     "  Deep Blue \t=\t  navy  \t\r\n"
                                     "Empty =\r\n"
                                     "Path = a = b\r\n"
                                     "[ Shapes ]\n"
                                     "red = circle\n");
    EXPECT_EQ(ini.value("colours", "RED"), QString("1"));
    EXPECT_EQ(ini.value("Colours", "deep blue"), QString("navy"));
    // An empty and a null QString compare equal, so value() cannot tell an empty entry from an
    // absent one; hasKey() further down can.
    EXPECT_EQ(ini.value("Colours", "Empty"), QString());
    // The line is split at its first equals sign; later ones belong to the value.
    EXPECT_EQ(ini.value("Colours", "Path"), QString("a = b"));
    EXPECT_EQ(ini.value("Shapes", "Red"), QString("circle")); // same key, other group
    EXPECT_EQ(ini.value("Colours", "Colour"), QString()); // only inside a comment
    EXPECT_EQ(ini.value("Colours", "garbage without equals"), QString());
    EXPECT_EQ(ini.value("Missing", "Red"), QString());
    EXPECT_EQ(ini.groups(), QStringList({"Colours", "Shapes"}));
    // Keys are listed in file order with the file's own spelling, and neither the line without an
    // equals sign nor the one without a key counts.
    EXPECT_EQ(ini.keys("COLOURS"), QStringList({"Red", "Deep Blue", "Empty", "Path"}));
    EXPECT_TRUE(ini.hasKey("colours", "empty"));
    EXPECT_FALSE(ini.hasKey("Shapes", "Empty"));
}

TEST(IniDocument, ExistingKeyIsReplacedInPlaceWithTheNewSpelling)
{
    IniDocument ini = fromText("[A]\r\n"
                               "; note\r\n"
                               "Tool bar On or Off = 1\r\n"
                               "Other = x\r\n");
    // The group and key are found without regard to case. The entry's line takes the caller's
    // spelling of the key, while the header stays "[A]".
    ini.setValue("a", "Tool bar On Or Off", "0");
    EXPECT_EQ(ini.text(),
        QByteArray("[A]\r\n"
                   "; note\r\n"
                   "Tool bar On Or Off = 0\r\n"
                   "Other = x\r\n"));
}

TEST(IniDocument, NewKeyEndsItsGroupAndNewGroupEndsTheFile)
{
    IniDocument ini = fromText("[A]\r\n"
                               "One = 1\r\n"
                               "; closing comment\r\n"
                               "[B]\r\n"
                               "Two = 2\r\n");
    // The new line goes after the group's last entry, not after its last line, so the closing
    // comment stays at the end.
    ini.setValue("A", "Three", "3");
    ini.setValue("C", "Four", "4");
    // Lower-case "c" has to find the group "[C]" made by the call before, or a second group would
    // appear.
    ini.setValue("c", "Five", "");
    EXPECT_EQ(ini.text(),
        QByteArray("[A]\r\n"
                   "One = 1\r\n"
                   "Three = 3\r\n"
                   "; closing comment\r\n"
                   "[B]\r\n"
                   "Two = 2\r\n"
                   "[C]\r\n"
                   "Four = 4\r\n"
                   "Five = \r\n"));
    // A group with no entries yet takes the key right after its header.
    IniDocument bare = fromText("[Empty]\n; just a comment\n");
    bare.setValue("Empty", "Key", "v");
    EXPECT_EQ(bare.lines(), QStringList({"[Empty]", "Key = v", "; just a comment"}));
}

TEST(IniDocument, LineBreaksInValuesCannotSplitTheFile)
{
    IniDocument ini;
    // Written out as it is, this value would become a line of its own and be read back as another
    // entry.
    ini.setValue("G", "Key", "first\r\nInjected = yes\n");
    EXPECT_EQ(ini.value("G", "Injected"), QString());
    EXPECT_EQ(ini.keys("G"), QStringList({"Key"}));
}

TEST(IniDocument, ReadsAnyLineEndingAndUtf8WithOrWithoutBom)
{
    const IniDocument unix = fromText("[G]\nName = Zoë\n");
    EXPECT_EQ(unix.value("G", "Name"), QString::fromUtf8("Zoë"));
    // Also covers lines that end in a carriage return alone.
    const IniDocument bom = fromText("\xEF\xBB\xBF[G]\rName = x\r");
    EXPECT_EQ(bom.value("g", "name"), QString("x"));
    // Bytes that are not UTF-8 (an older single-byte file) still read as Latin-1.
    const IniDocument latin1 = fromText("[G]\r\nName = Zo\xEB\r\n");
    EXPECT_EQ(latin1.value("G", "Name"), QString::fromUtf8("Zoë"));
}

// With three marks the third was once read as text, so a rewritten file read back with
// another first line.
TEST(IniDocument, RepeatedByteOrderMarksAreSkippedAndARewriteReadsTheSame)
{
    const QByteArray mark("\xEF\xBB\xBF");
    for (int marks = 1; marks <= 4; ++marks) {
        SCOPED_TRACE(marks);
        IniDocument ini;
        ini.setText(mark.repeated(marks) + "[G]\r\nName = x\r\n");
        // A mark left over as text would stand before the bracket, and the first line would no
        // longer be a group header.
        EXPECT_EQ(ini.groups(), QStringList({"G"}));
        EXPECT_EQ(ini.value("G", "Name"), QString("x"));
        IniDocument again;
        again.setText(ini.text());
        EXPECT_EQ(again.lines(), ini.lines());
    }
}

TEST(IniDocument, DeviceRoundTripKeepsUnknownLines)
{
    const QByteArray original("; top\r\n[G]\r\nodd line\r\nKey = v\r\n");
    QBuffer in;
    in.setData(original);
    IniDocument ini;
    ASSERT_TRUE(ini.load(in));
    QBuffer out;
    ASSERT_TRUE(ini.save(out));
    // Compared byte for byte: "odd line" is no entry, yet loading and saving must keep it and the
    // line endings.
    EXPECT_EQ(out.data(), original);
}

TEST(IniFile, GetAndSetOnFiles)
{
    test::TempFolder dir;
    const QString path = dir.file("settings.Ini");
    EXPECT_EQ(GetIniVal(path, "G", "Key"), QString()); // missing file

    ASSERT_TRUE(SetIniVal(path, "G", "Key", "first"));
    EXPECT_EQ(readFile(path), QByteArray("[G]\r\nKey = first\r\n"));
    // The spaces around the value are written as given, which makes three after the equals sign,
    // and are trimmed on reading.
    ASSERT_TRUE(SetIniVal(path, "g", "KEY", "  second "));
    EXPECT_EQ(readFile(path), QByteArray("[G]\r\nKEY =   second \r\n"));
    EXPECT_EQ(GetIniVal(path, "G", "key"), QString("second"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList({"settings.Ini"}))
        << "no temporary file left behind";
}

TEST(IniFile, FolderAtThePathReadsEmptyAndIsNeverReplaced)
{
    test::TempFolder dir;
    const QString folder = dir.file("actually-a-folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(GetIniVal(folder, "G", "Key"), QString());
    // Setting a value has to report failure here and leave the folder as it is.
    EXPECT_FALSE(SetIniVal(folder, "G", "Key", "v"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(IniFile, FileWithoutReadRightsIsNeverOverwritten)
{
    test::TempFolder dir;
    const QString locked = dir.file("locked.Ini");
    writeFile(locked, "[G]\r\nKey = keep\r\nOther = also kept\r\n");
    // Writable but not readable: taking the failed read for an empty file would let the write go
    // through and lose the other entry.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // Some accounts, such as root, can read the file regardless of its permissions, and then the
    // case cannot be set up.
    if (QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_FALSE(SetIniVal(locked, "G", "Key", "new"));
    // Reading is allowed again so that the contents can be checked. The untouched entry is looked
    // up because a rewrite from nothing would have dropped it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(GetIniVal(locked, "G", "Other"), QString("also kept"));
}
