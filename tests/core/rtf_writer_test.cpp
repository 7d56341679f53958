// SPDX-License-Identifier: GPL-3.0-or-later
// The writer's output, and formatting surviving writer -> reader unchanged.
#include "TestSupport.h"
#include "core/rtf/NoteText.h"
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"
#include "rtf_document_signature.h"
#include "rtf_test_support.h"

#include <QImage>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

using quorvex::RtfReader;
using quorvex::RtfWriter;
using quorvex::test::documentSignature;

namespace {

// A run made here carries its own family and size, so its look does not depend on the document's
// default font.
QTextCharFormat run(const QString& family, double points)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

// A note as a user would type it: mixed fonts, sizes, faces, colours, layouts and lists.
void typeNote(QTextDocument& document)
{
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor cursor(&document);
    // No format is passed, so this text takes the document's default font set above.
    cursor.insertText(QStringLiteral("Plain start, "));
    QTextCharFormat bold = run(QStringLiteral("Arial"), 12);
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), bold);
    // RTF counts font sizes in half points, so 9.5 becomes the whole number 19; rounding to full
    // points would lose it.
    QTextCharFormat mono = run(QStringLiteral("Courier New"), 9.5);
    mono.setFontItalic(true);
    mono.setForeground(QColor(200, 10, 30));
    cursor.insertText(QStringLiteral(" italic red mono"), mono);
    QTextCharFormat marked = run(QStringLiteral("Liberation Serif"), 18);
    marked.setFontUnderline(true);
    marked.setFontStrikeOut(true);
    marked.setBackground(QColor(255, 255, 0));
    cursor.insertText(QStringLiteral(" underlined struck highlighted"), marked);
    QTextCharFormat up = run(QStringLiteral("Arial"), 12);
    up.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("2"), up);
    cursor.insertText(
        QStringLiteral(" 明朝体"), run(QStringLiteral("ＭＳ 明朝"), 11)); // a font name beyond 1252

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred, run(QStringLiteral("Arial"), 12));
    // The literal is split after \x2028 because a hex escape takes every hex digit that follows,
    // and the "b" of "break" is one. U+2028 breaks the line within the same paragraph.
    cursor.insertText(QStringLiteral("Centred: tab\there, line\x2028"
                                     "break, braces {}\\ and ")
        + QStringLiteral("é € – “quotes” 日本語 😀 and a\u00A0non-breaking space"));

    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignRight);
    indented.setLeftMargin(40);
    // A negative indent makes a hanging first line: it starts 20 to the left of the margin of 40,
    // at 20.
    indented.setTextIndent(-20);
    indented.setRightMargin(10);
    indented.setTopMargin(6);
    indented.setBottomMargin(12);
    cursor.insertBlock(indented, run(QStringLiteral("Arial"), 12));
    cursor.insertText(QStringLiteral("Right aligned with indents"));

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    // No text follows, so size 16 exists just as the character format of the block itself, not in
    // a fragment.
    cursor.insertBlock(justified, run(QStringLiteral("Arial"), 16));
    // an empty paragraph keeps its own size
    cursor.insertBlock(QTextBlockFormat(), run(QStringLiteral("Arial"), 12));
    cursor.insertText(QStringLiteral("First bullet"));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    cursor.createList(bullets);
    // Without a format the new paragraph inherits the current block format, list membership
    // included, and so becomes the second item.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Second bullet"));
    // A fresh block format belongs to no list. Without it this paragraph would start as a third
    // bullet before createList gives it a list of its own.
    cursor.insertBlock(QTextBlockFormat(), run(QStringLiteral("Arial"), 12));
    cursor.insertText(QStringLiteral("First number"));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    cursor.createList(numbers);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Second number"));
    QTextListFormat letters;
    letters.setStyle(QTextListFormat::ListUpperAlpha);
    letters.setIndent(1);
    cursor.insertBlock(QTextBlockFormat(), run(QStringLiteral("Arial"), 12));
    cursor.insertText(QStringLiteral("Lettered"));
    cursor.createList(letters);
    cursor.insertBlock(QTextBlockFormat(), run(QStringLiteral("Arial"), 12));
    cursor.insertText(QStringLiteral("Last line"));
}

} // namespace

TEST(RtfWriter, FormattingSurvivesWriteAndRead)
{
    QTextDocument typed;
    typeNote(typed);
    const QByteArray rtf = RtfWriter::write(typed);
    QTextDocument read;
    // The first words of typeNote name no font, so both documents need the same default to be
    // comparable.
    read.setDefaultFont(typed.defaultFont()); // as the note editor has it
    ASSERT_TRUE(RtfReader::read(rtf, read));
    EXPECT_EQ(documentSignature(read), documentSignature(typed)) << rtf.toStdString();
    EXPECT_EQ(read.toPlainText(), typed.toPlainText());
    // Writing what was read gives the same RTF again.
    EXPECT_EQ(RtfWriter::write(read).toStdString(), rtf.toStdString());
}

TEST(RtfWriter, OutputIsAsciiRtfWithUnicodeFallbacks)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("€ é 日 {x} \\ 😀"));
    const QByteArray rtf = RtfWriter::write(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
    // as less than 0x80.
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
    EXPECT_TRUE(rtf.contains("\\u8364\\'80")); // € with its Windows-1252 byte
    EXPECT_TRUE(rtf.contains("\\u233\\'e9"));
    EXPECT_TRUE(rtf.contains("\\u26085?")); // no 1252 form: "?"
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")); // a surrogate pair, as signed values
    EXPECT_TRUE(rtf.contains("\\{x\\} \\\\"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl"));
    // The empty entry before the first semicolon is colour 0, the automatic colour, so real
    // colours count from 1.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;"));
    int depth = 0;
    QByteArray structure = rtf;
    // Escaped backslashes must go first. In \\} the brace closes a group, but removing \} first
    // would take it away and upset the count.
    structure.replace("\\\\", "").replace("\\{", "").replace("\\}", "");
    for (char c : structure) {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        // Checked at every character, since a stray "}{" would still end at 0 after dipping to -1.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(RtfWriter, PixelSizedTextKeepsItsSize)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat pasted;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24); // as text pasted from a web page comes
    pasted.setFont(font);
    cursor.insertText(QStringLiteral("pasted"), pasted);
    const QByteArray rtf = RtfWriter::write(document);
    // 24 pixels at 96 to the inch are 18 points, 36 in half points. The space ends the control
    // word and is not part of the text.
    EXPECT_TRUE(rtf.contains("\\fs36 pasted")) << rtf.toStdString();
}

TEST(RtfWriter, PicturesSurviveAsPng)
{
    QTextDocument document;
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 230));
    // The URL is the key under which the image format below finds its picture, through its name.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), image);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before "));
    QTextImageFormat format;
    format.setName(QStringLiteral("pic"));
    // The shown size is four times the 8 x 4 pixels of the image, so a mix-up of the two sizes
    // would show in the checks below.
    format.setWidth(32);
    format.setHeight(16);
    cursor.insertImage(format);
    const QByteArray rtf = RtfWriter::write(document);
    EXPECT_TRUE(rtf.contains("\\pict\\pngblip"));
    QTextDocument read;
    ASSERT_TRUE(RtfReader::read(rtf, read));
    EXPECT_EQ(documentSignature(read), documentSignature(document));
    // The picture is taken from the first fragment if that is an image, otherwise from the next
    // one, as when "before " comes first.
    const QTextImageFormat readFormat = read.begin().begin().fragment().charFormat().isImageFormat()
        ? read.begin().begin().fragment().charFormat().toImageFormat()
        : [&] {
              auto it = read.begin().begin();
              ++it;
              return it.fragment().charFormat().toImageFormat();
          }();
    // The name comes from the format that was read, so the reader may store the picture under
    // another name than "pic".
    const QImage back
        = read.resource(QTextDocument::ImageResource, QUrl(readFormat.name())).value<QImage>();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), image.size());
    // PNG is lossless, so the colour must match exactly.
    EXPECT_EQ(back.pixelColor(3, 2), QColor(10, 120, 230));
}

TEST(NoteText, StoredValuesComeBackAsRichOrPlainText)
{
    QTextDocument typed;
    typeNote(typed);
    const QString stored = quorvex::SquashNote(typed);
    QTextDocument shown;
    quorvex::PutNote(shown, stored);
    EXPECT_EQ(documentSignature(shown), documentSignature(typed));

    // A value written by other means is shown as it is, RTF-like text included.
    for (const QString& plain : {QStringLiteral("Batch imported document"),
             QStringLiteral("Not {\\rtf really"), QString()}) {
        // Each value gets a new document, so nothing shown for the one before can make a check
        // pass. A null QString equals the empty text.
        QTextDocument document;
        quorvex::PutNote(document, plain);
        EXPECT_EQ(document.toPlainText(), plain);
    }
    // RTF stored by another program with its text straight in the value.
    QTextDocument other;
    // One é stands as a character in the value and another as the escape \'e9; both must come out
    // alike. The space after \ansi only ends the control word, while the one before \'e9 is text.
    quorvex::PutNote(other, QStringLiteral("{\\rtf1\\ansi Caf\u00e9 \\'e9t\u00e9}"));
    EXPECT_EQ(other.toPlainText(), QStringLiteral("Caf\u00e9 \u00e9t\u00e9"));
}
