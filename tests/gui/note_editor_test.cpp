// SPDX-License-Identifier: GPL-3.0-or-later
// The note editor and the note operations of the record forms, on real widgets and files.
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/prefs/Preferences.h"
#include "gui/notes/NoteActions.h"
#include "gui/widgets/NoteEditor.h"
#include "support/Fakes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quorvex;
using quorvex::test::FakeRequesters;
using quorvex::test::FakeStatus;
using quorvex::test::TempFolder;
using quorvex::test::writeFile;

namespace {

// Tests the note editor's look, its RTF round trip through SQLite, and the loading of note files.
// In the fixture tests, load plants a path as the requester's answer and runs LoadNote, which
// reads that file into the editor, remembers its folder in prefs and reports problems through
// status. Successful loads replace the note without a message, while failures leave it as it was
// and say why. Messages pile up in status.shown, so tests clear it before counting.
struct NoteFixture : ::testing::Test
{
    NoteEditor editor;
    FakeRequesters requesters;
    Preferences prefs;
    FakeStatus status;
    TempFolder folder;

    void load(const QString& name) // through the requester, as the user would
    {
        // The answer has to be in place before LoadNote runs, since LoadNote asks for the file
        // itself.
        requesters.answer = folder.file(name);
        LoadNote(editor, requesters, prefs, status);
    }
};

// Walks the text blocks, so paragraph breaks can be checked directly. A QTextDocument keeps at
// least one block, so an empty document gives a list with one empty string.
QStringList paragraphs(const QTextDocument& document)
{
    QStringList list;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        list.append(block.text());
    return list;
}

} // namespace

TEST(NoteEditor, ArialTwelveWrappedAtItsWidthOptionallyGrey)
{
    NoteEditor editor;
    EXPECT_EQ(editor.document()->defaultFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(editor.document()->defaultFont().pointSize(), 12);
    EXPECT_EQ(editor.lineWrapMode(), QTextEdit::WidgetWidth);
    // Taken before the switch to grey, so that the last check can tell whether the original colour
    // came back.
    const QColor normal = editor.palette().color(QPalette::Base);
    editor.setGreyBackground(true);
    EXPECT_EQ(editor.palette().color(QPalette::Base), NoteEditor::greyBackground());
    editor.setGreyBackground(false);
    EXPECT_EQ(editor.palette().color(QPalette::Base), normal);
}

TEST(NoteEditor, TypedNoteSurvivesASqliteRowUnchanged)
{
    NoteEditor typed;
    typed.show();
    QTextCursor cursor(typed.document());
    // These 7 characters put the bold run at positions 7 to 16 and the italic run from 17 on,
    // which the position checks at the end depend on.
    cursor.insertText(QStringLiteral("Plain, "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(0, 128, 0));
    cursor.insertText(QStringLiteral("bold green"), bold);
    QTextCharFormat other;
    other.setFontFamilies({QStringLiteral("Courier New")});
    other.setFontPointSize(20);
    other.setFontItalic(true);
    other.setBackground(QColor(255, 255, 0));
    // Both kinds of quote and characters beyond Latin-1 are included because they are the ones a
    // careless SQL text or a one-byte encoding would damage.
    cursor.insertText(QStringLiteral(" big italic mono, O'Brien's \"quotes\" é € 日本"), other);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second paragraph"));

    TempFolder folder;
    Database db;
    ASSERT_TRUE(db.open(folder.file(QStringLiteral("notes.yvn"))));
    ASSERT_TRUE(db.exec(QStringLiteral(
        "CREATE TABLE batteries(note TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)")));
    // The note is bound as a parameter, so the apostrophe in it cannot end an SQL string.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO batteries(note) VALUES(?)"), {typed.note()}));
    // An INTEGER PRIMARY KEY is SQLite's rowid under another name, so the last inserted row id can
    // be compared with record.
    const QString stored = db.scalar(
        QStringLiteral("SELECT note FROM batteries WHERE record=?"), {db.lastInsertRowId()});
    EXPECT_EQ(stored, typed.note());

    NoteEditor reloaded;
    reloaded.setNote(stored);
    EXPECT_EQ(reloaded.toPlainText(), typed.toPlainText());
    EXPECT_EQ(reloaded.note(), typed.note()); // the same formatting gives the same RTF
    QTextCursor at(reloaded.document());
    // charFormat describes the character before the cursor, so position 12 looks at index 11,
    // inside "bold green".
    at.setPosition(12);
    EXPECT_TRUE(at.charFormat().font().bold());
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(0, 128, 0));
    // Looks at index 19, two characters past the start of the italic run.
    at.setPosition(20);
    EXPECT_EQ(at.charFormat().font().families().value(0), QStringLiteral("Courier New"));
    EXPECT_EQ(at.charFormat().fontPointSize(), 20.0);
    EXPECT_TRUE(at.charFormat().fontItalic());
    EXPECT_EQ(at.charFormat().background().color(), QColor(255, 255, 0));
}

TEST(NoteEditor, PlainStoredNotesShowAsTextAndAreSavedAsRtf)
{
    NoteEditor editor;
    editor.setNote(QStringLiteral("Batch imported document"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Batch imported document"));
    // Text that came in without markup still leaves as RTF, so a note's stored form changes on its
    // first save.
    EXPECT_TRUE(editor.note().startsWith(QLatin1String("{\\rtf1")));
    // A second editor receives the RTF form and must show the words, not the markup.
    NoteEditor again;
    again.setNote(editor.note());
    EXPECT_EQ(again.toPlainText(), QStringLiteral("Batch imported document"));
}

TEST_F(NoteFixture, TextFilesLoadLineByLineAsParagraphs)
{
    // Mixes CRLF and LF endings, and writes é as its two UTF-8 bytes. The newline at the end must
    // not produce a fourth, empty paragraph.
    writeFile(
        folder.file(QStringLiteral("three.txt")), "first line\r\nsecond, Caf\xc3\xa9\nthird\n");
    editor.setPlainText(QStringLiteral("old content"));
    load(QStringLiteral("three.txt"));
    EXPECT_EQ(paragraphs(*editor.document()),
        QStringList({QStringLiteral("first line"), QStringLiteral("second, Café"),
            QStringLiteral("third")}));
    // The requester receives a title, a starting folder and a filter. The folder is empty here
    // because no note has been loaded yet.
    EXPECT_EQ(requesters.lastAsked(),
        QStringList({QStringLiteral("Note file to load"), QString(),
            QStringLiteral("Note file (*.txt)|*.txt|RTF (*.rtf)|*.rtf")}));
    EXPECT_EQ(prefs.lastNoteDir, folder.path() + QLatin1Char('/'));
    EXPECT_TRUE(status.shown.isEmpty());

    // Upper-case extension, Windows-1252 text; the next requester opens where the last file was.
    writeFile(folder.file(QStringLiteral("NOTE.TXT")), "na\xefve");
    // The byte 0xEF followed by "v" is not valid UTF-8, so it has to be read as Windows-1252,
    // where it stands for ï.
    load(QStringLiteral("NOTE.TXT"));
    EXPECT_EQ(paragraphs(*editor.document()), QStringList({QStringLiteral("naïve")}));
    EXPECT_EQ(requesters.lastAsked().value(1), folder.path() + QLatin1Char('/'));

    writeFile(folder.file(QStringLiteral("empty.txt")), "");
    // An empty file counts as a successful load and clears the note, unlike the failures tested
    // further down.
    load(QStringLiteral("empty.txt"));
    EXPECT_TRUE(editor.document()->isEmpty());
}

TEST_F(NoteFixture, RtfFilesLoadAsRichText)
{
    // The font table's "Arial;" must not leak into the text, and \par has to become a line break.
    writeFile(folder.file(QStringLiteral("Note.Rtf")),
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold}\\par next}");
    load(QStringLiteral("Note.Rtf"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("plain bold\nnext"));
    QTextCursor at(editor.document());
    // "plain " takes up 6 characters, so position 8 falls inside the bold word.
    at.setPosition(8);
    EXPECT_TRUE(at.charFormat().font().bold());
    EXPECT_TRUE(status.shown.isEmpty());

    // Editor_Load and CatchRTF directly.
    EXPECT_TRUE(Editor_Load(editor, folder.file(QStringLiteral("Note.Rtf"))));
    EXPECT_TRUE(CatchRTF(editor, "{\\rtf1 About {\\i this} program}"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("About this program"));
    // Data without an RTF header is rejected before the document is touched, so the previous text
    // remains.
    EXPECT_FALSE(CatchRTF(editor, "not rtf"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("About this program"));
}

TEST_F(NoteFixture, FailuresSayWhyAndKeepTheNote)
{
    editor.setPlainText(QStringLiteral("kept"));
    // An empty name stands for a cancelled requester. The byte arrays are given explicit lengths
    // because they contain zero bytes, at which a plain C string would end. The junk file has an
    // RTF header at offset 8, so finding one somewhere in the data is not enough.
    const struct
    {
        const char* name;
        QByteArray contents; // empty: no file
        StatusKind kind;
        QString message;
    } cases[] = {
        {"", {}, StatusKind::Info, QStringLiteral("No note to load, user cancelled the process")},
        {"missing.txt", {}, StatusKind::Error,
            QStringLiteral("Could not open the note file, file or disk problem")},
        {"missing.rtf", {}, StatusKind::Error,
            QStringLiteral("Could not open the note file, file or disk problem")},
        {"binary.txt", QByteArray("MZ\x90\0\3\0\0\0", 8), StatusKind::Error,
            QStringLiteral("The note file is not a text file, nothing was loaded")},
        {"junk.rtf",
            QByteArray("\x7f"
                       "ELF\2\1\1\0{\\rtf1",
                14),
            StatusKind::Error,
            QStringLiteral("The note file is not an RTF document, nothing was loaded")},
    };
    // The note is set once before the loop, so damage done by one case would also show in the
    // cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        status.shown.clear();
        const QString name = QString::fromLatin1(c.name);
        // Skipping the write leaves the name without a file, which is how the missing-file cases
        // come about.
        if (!c.contents.isEmpty())
            writeFile(folder.file(name), c.contents);
        requesters.answer = name.isEmpty() ? QString() : folder.file(name);
        LoadNote(editor, requesters, prefs, status);
        ASSERT_EQ(status.shown.size(), 1);
        EXPECT_EQ(status.shown.first().kind, c.kind);
        EXPECT_EQ(status.shown.first().text, c.message);
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("kept"));
    }
    // Another extension loads nothing and says nothing.
    writeFile(folder.file(QStringLiteral("note.doc")), "text");
    status.shown.clear();
    // An unsupported extension is neither a success nor a reported failure, hence the empty
    // message list.
    load(QStringLiteral("note.doc"));
    EXPECT_TRUE(status.shown.isEmpty());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("kept"));
}

TEST_F(NoteFixture, NamedPipesAndDevicesAreRefusedWithoutWaiting)
{
    // Reading either would wait for a writer or never end.
    editor.setPlainText(QStringLiteral("kept"));
    // Mode 0600 lets the owner read the pipe, so the refusal must come from its type and not from
    // a permission error.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe.rtf"))).constData(), 0600), 0);
    // The device is reached through a symbolic link, so the type check has to look at the link's
    // target, while the message still names the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.file(QStringLiteral("zero.txt"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.file(QStringLiteral("zero.rtf"))));
    for (const char* name : {"pipe.txt", "pipe.rtf", "zero.txt", "zero.rtf"}) {
        SCOPED_TRACE(name);
        status.shown.clear();
        load(QLatin1String(name));
        ASSERT_EQ(status.shown.size(), 1);
        // The first letter of the name selects the expected wording: "pipe.rtf" is a named pipe,
        // "zero.rtf" a device.
        EXPECT_EQ(status.shown.first().text,
            QLatin1String(name)
                + (name[0] == 'p' ? QStringLiteral(" is a named pipe")
                                  : QStringLiteral(" is a device"))
                + QStringLiteral(", not a file; it was not read."));
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("kept"));
    }
}
