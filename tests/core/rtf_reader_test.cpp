// SPDX-License-Identifier: GPL-3.0-or-later
// The reader on small documents that each show one rule, and on hostile input.
#include "TestSupport.h"
#include "core/rtf/RtfReader.h"
#include "rtf_document_signature.h"
#include "rtf_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

using quorvex::RtfReader;

namespace {

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. After a failed
// read the caller still gets whatever the document holds, and the message shows the RTF concerned.
QString plainText(const QByteArray& rtf)
{
    QTextDocument document;
    EXPECT_TRUE(RtfReader::read(rtf, document)) << rtf.toStdString();
    return document.toPlainText();
}

// Gives the format of the character at a position counted from 0. QTextCursor::charFormat()
// describes the character before the cursor, hence the step of one. The cursor wants a non-const
// document, but nothing is changed through it.
QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

TEST(RtfReader, TextRules)
{
    const struct
    {
        // In the \bin cases the count decides, not the content. \bin5 swallows the five bytes
        // {}\}{ without opening or closing a group, and after \bin4 has taken four braces, the
        // fifth one closes the picture.
        const char* rtf;
        const char* text; // UTF-8
    } cases[] = {
        {"{\\rtf1 one\\par two\\line three\\tab four}", "one\ntwo\nthree\tfour"},
        {"{\\rtf1 a\\\r\nb}", "a\nb"}, // backslash before a line end is a paragraph end
        {"{\\rtf1 line\r\nends\r\nare ignored}", "lineendsare ignored"},
        {"{\\rtf1 Caf\\'e9 \\'80}", "Café €"}, // 1252 when nothing else is said
        {"{\\rtf1\\ansi\\ansicpg1251 \\'e9\\'f2}", "йт"},
        {"{\\rtf1\\ansi\\ansicpg1250 \\'9c\\'b9}", "śą"},
        {"{\\rtf1\\ansi\\ansicpg1253 \\'e1}", "α"},
        {"{\\rtf1\\pc \\'82}", "é"}, // code page 437
        {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", "あ"},
        {"{\\rtf1\\ansi\\ansicpg0 plain}", "plain"}, // an invalid page falls back
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}\\f1 \\'82\\'a0}", "あ"},
        {"{\\rtf1 \\u8364?\\u233\\'e9 x}", "€é x"},
        {"{\\rtf1\\uc2 \\u8364ab c}", "€ c"},
        {"{\\rtf1\\uc0 \\u8364 c}", "€c"},
        {"{\\rtf1 {\\uc2 \\u8364}ab}", "€ab"}, // skipping stops at the group's end
        {"{\\rtf1 \\u-3929?}", "\xef\x82\xa7"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "😀"},
        {"{\\rtf1 \\u-10179?x}", "\xef\xbf\xbdx"}, // a lone surrogate becomes U+FFFD
        {"{\\rtf1 \\u-9000?x}", "\xef\xbf\xbdx"},
        {"{\\rtf1 a\\u0?b\\u99999999?c}", "abc"},
        {"{\\rtf1 \\{braces\\} \\\\ back}", "{braces} \\ back"},
        {"{\\rtf1 a\\~b\\_c\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
            "a b‑c—–•‘’“”"}, // the plain text shows the non-breaking space as a space
        {"{\\rtf1 {\\*\\unknown hidden}{\\*\\generator Writer;}shown}", "shown"},
        {"{\\rtf1 {\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}body}", "body"},
        {"{\\rtf1 {\\header head}{\\footer foot}{\\footnote note}body}", "body"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}", "link"},
        {"{\\rtf1 a{\\v hidden}b}", "ab"},
        {"{\\rtf1 a\\bin5 {}\\}{ b}", "a b"},
        {"{\\rtf1 {\\*\\pict\\bin4 }}}}}kept}", "kept"},
        {"{\\rtf1 a\\cell b\\cell\\row c}", "a\tb\nc"},
        {"{\\rtf1 end\\par}trailing junk", "end"},
        {"{\\rtf1 x\\par\\par}", "x\n"},
        {"{\\rtf1foobar}", "foobar"},
        {"  \r\n{\\rtf1 spaced}", "spaced"},
        {"{\\rtf1 {\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}item}", "item"},
    };
    // Adds the RTF to the message, since the cases share one line and could not be told apart by
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(plainText(c.rtf), QString::fromUtf8(c.text)) << c.rtf;
}

// Puts one letter under each kind of formatting, so a position in the text stands for a property.
TEST(RtfReader, CharacterAndParagraphFormatting)
{
    QTextDocument document;
    ASSERT_TRUE(
        RtfReader::read(QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0\\froman Times New Roman;}"
                                   "{\\f1\\fswiss{\\*\\panose 0}Arial{\\*\\falt Helv};}}"
                                   "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                   "\\pard\\qc\\li720\\fi-360\\ri150\\sb60\\sa120 "
                                   "d{\\b b}{\\i i}{\\ul u}{\\strike s}{\\f0\\fs36 t}"
                                   "{\\cf1 r}{\\highlight2 h}{\\super p}{\\sub q}"
                                   "\\b\\i\\ul x\\plain y\\par"
                                   "\\pard\\qr right\\par\\pard\\qj justified}"),
            document));
    // Fixes the positions used below: d is 0, b 1, i 2, u 3, s 4, t 5, r 6, h 7, p 8, q 9, x 10
    // and y 11. A letter added in the middle of the sample shifts the checks after it.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("dbiustrhpqxy\nright\njustified"));
    const auto font = [&](int position) { return formatAt(document, position).font(); };
    EXPECT_EQ(font(0).families().value(0), QStringLiteral("Arial")); // \deff1
    // The sample sets no \fs before this letter, so this is RTF's default size, 24 half-points.
    EXPECT_EQ(font(0).pointSizeF(), 12.0);
    // The letters after "d" are formatted inside groups of their own; this one must stay plain.
    EXPECT_FALSE(font(0).bold());
    EXPECT_TRUE(font(1).bold());
    EXPECT_TRUE(font(2).italic());
    EXPECT_TRUE(font(3).underline());
    EXPECT_TRUE(font(4).strikeOut());
    EXPECT_EQ(font(5).families().value(0), QStringLiteral("Times New Roman"));
    // \fs counts half-points, so \fs36 is 18 pt.
    EXPECT_EQ(font(5).pointSizeF(), 18.0);
    // The colour table starts with an empty entry, which takes index 0. \cf1 is therefore red, and
    // \highlight2 below is blue.
    EXPECT_EQ(formatAt(document, 6).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(document, 7).background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatAt(document, 8).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatAt(document, 9).verticalAlignment(), QTextCharFormat::AlignSubScript);
    // Set without a group around them, so the three stay on together until \plain ends them before
    // "y".
    EXPECT_TRUE(font(10).bold() && font(10).italic() && font(10).underline());
    EXPECT_FALSE(font(11).bold() || font(11).italic() || font(11).underline()); // \plain

    const QTextBlockFormat first = document.begin().blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.leftMargin(), 48.0); // 720 twips at 96 dpi
    // 1440 twips make an inch, so at 96 dpi a pixel is 15 twips: -360 gives -24, 150 gives 10, 60
    // gives 4 and 120 gives 8.
    EXPECT_EQ(first.textIndent(), -24.0);
    EXPECT_EQ(first.rightMargin(), 10.0);
    EXPECT_EQ(first.topMargin(), 4.0);
    EXPECT_EQ(first.bottomMargin(), 8.0);
    // \pard comes before each later paragraph, so the centring of the first must not carry over.
    EXPECT_EQ(document.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);
    EXPECT_EQ(document.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignJustify);
}

// Covers two ways of marking lists: paragraphs that refer by \ls to a list table, and older ones
// that carry their own \pn description.
TEST(RtfReader, ListsFromListTablesAndLegacyNumbering)
{
    QTextDocument document;
    // \ls1 leads through the override table to \listid7 and so to the list with its two levels;
    // \ilvl picks the level, counted from 0.
    ASSERT_TRUE(RtfReader::read(
        QByteArray("{\\rtf1{\\*\\listtable{\\list\\listtemplateid1"
                   "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}"
                   "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}\\listid7}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
                   "\\pard\\ls1{\\listtext\\'b7\\tab}one\\par"
                   "{\\listtext\\'b7\\tab}two\\par"
                   "\\ilvl1{\\listtext a.\\tab}sub\\par"
                   "\\pard plain\\par"
                   "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1}first\\par"
                   "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1}second}"),
        document));
    // The marker text in \listtext and \pntext must not appear, as the list draws its own marker.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("one\ntwo\nsub\nplain\nfirst\nsecond"));
    QTextBlock block = document.begin();
    QTextList* bullets = block.textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    block = block.next();
    // Compares pointers: both paragraphs have to belong to the same QTextList. With a list for
    // each paragraph, numbered items would start again at every one.
    EXPECT_EQ(block.textList(), bullets);
    block = block.next();
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListLowerAlpha);
    // \ilvl1 is the second level, and indents are counted from 1 here.
    EXPECT_EQ(block.textList()->format().indent(), 2);
    block = block.next();
    // The \pard before this paragraph ends the list; without a reset it would become another item.
    EXPECT_EQ(block.textList(), nullptr);
    block = block.next();
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListUpperRoman);
    // Both paragraphs repeat the full \pn description, including \pnstart1, yet they must join in
    // one list.
    EXPECT_EQ(block.next().textList(), block.textList());
}

TEST(RtfReader, PicturesThatDecodeAreShownOthersSkipped)
{
    // Width and height differ from each other and from the goal size, so a swap or a mix-up would
    // show in the checks below.
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Five pictures lie between "a" and "b": a valid PNG in hex, a metafile as its fallback,
    // another metafile, a PNG whose bytes are no image, and PNG data sent in binary under a JPEG
    // label.
    const QByteArray rtf
        = "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw6\\pich3\\picwgoal1800\\pichgoal900 "
        + png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
        + "{\\pict\\wmetafile8\\picwgoal100 0102}{\\pict\\pngblip 00ff00}"
        + "{\\pict\\jpegblip\\bin" + QByteArray::number(png.size()) + " " + png + "}b}";
    QTextDocument document;
    ASSERT_TRUE(RtfReader::read(rtf, document));
    int images = 0;
    // Looking through the first block is enough, since the sample has no \par.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (!format.isImageFormat())
            continue;
        ++images;
        const QTextImageFormat imageFormat = format.toImageFormat();
        // The format holds just a name; the picture itself is kept as a resource of the document
        // under that name.
        const QImage shown
            = document.resource(QTextDocument::ImageResource, QUrl(imageFormat.name()))
                  .value<QImage>();
        // The stored picture keeps its own pixels, while the size it is shown at stands in the
        // format: 1800 / 15 = 120 by 900 / 15 = 60.
        EXPECT_EQ(shown.size(), QSize(6, 3));
        if (images == 1) {
            EXPECT_EQ(imageFormat.width(), 120.0); // the goal size in twips, at 96 dpi
            EXPECT_EQ(imageFormat.height(), 60.0);
        }
    }
    // the PNG, and the PNG bytes sent as \bin with a JPEG label (decoded by their contents
    // when the label is wrong is not attempted: that picture is skipped)
    EXPECT_EQ(images, 1);
    // With the placeholder taken out, just the two letters may remain. Anything more would be hex
    // digits or binary bytes of a skipped picture read as text.
    EXPECT_EQ(
        document.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("ab"));
}

TEST(RtfReader, NotRtfIsRefusedAndChangesNothing)
{
    // The third entry has a slash before the brace and is refused, although TextRules accepts
    // spaces and line ends there. "{\rt" stops one letter short of the shortest header that is
    // accepted.
    for (const QByteArray& data :
        {QByteArray(), QByteArray("plain text"), QByteArray("/{\\rtf1 x}"), QByteArray("\\foobar"),
            QByteArray("{\\rt"), QByteArray("\x89PNG\r\n\x1a\n", 8)}) {
        QTextDocument document;
        document.setPlainText(QStringLiteral("kept"));
        QString error;
        EXPECT_FALSE(RtfReader::read(data, document, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
    }
}

// Sizes and numbers here are far beyond those of real documents. Besides ending, the reader has to
// give a definite text for each.
TEST(RtfReader, HostileInputEndsInBoundedTime)
{
    // 100 000 nested groups, opened and closed, then left open.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "deep\\b bold"
        + QByteArray(100000, '}') + " after}";
    // Text at a depth of 100 000 groups must still be shown, so nesting must not cost a deep
    // recursion, and the bold has to end with its group.
    EXPECT_EQ(plainText(deep), QStringLiteral("deepbold after"));
    EXPECT_EQ(plainText("{\\rtf1 " + QByteArray(100000, '{') + "open"), QStringLiteral("open"));
    // Unbalanced closing braces, a \bin far larger than the data, huge parameters.
    EXPECT_EQ(plainText("{\\rtf1 a}}}}}b"), QStringLiteral("a"));
    // The count is larger than what is left, so the rest of the data is taken as binary and
    // nothing of it is shown.
    EXPECT_EQ(plainText("{\\rtf1 a\\bin999999999999 xyz"), QStringLiteral("a"));
    // A negative count takes no bytes, and "b" stays text.
    EXPECT_EQ(plainText("{\\rtf1 a\\bin-5 b}"), QStringLiteral("ab"));
    EXPECT_EQ(plainText("{\\rtf1\\fs999999999\\li-99999999999\\uc99999999 a\\u65 bcdef}"),
        QStringLiteral("aA"));
    // An unknown control word is dropped whatever its length, together with the space that ends
    // it.
    EXPECT_EQ(plainText("{\\rtf1 \\" + QByteArray(100000, 'x') + " y}"), QStringLiteral("y"));

    // Every prefix of a formatted document, and random bytes after a valid header.
    const QByteArray sample
        = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
          "\\pard\\qc{\\b\\cf1 bold \\'e9\\u8364?}\\par{\\*\\pn\\pnlvlblt}"
          "{\\pict\\pngblip 89504e47}\\cell\\row\\bin3 abc}";
    // Starts at 5 because "{\rtf" is the shortest prefix taken as RTF; "{\rt" is refused in the
    // test above. The cuts fall inside control words, hex pairs, groups and binary data.
    for (qsizetype n = 5; n <= sample.size(); ++n) {
        QTextDocument document;
        EXPECT_TRUE(RtfReader::read(QByteArrayView(sample).first(n), document));
    }
    // A fixed seed gives the same junk in every run, so a failure can be repeated.
    QRandomGenerator random(42);
    for (int round = 0; round < 200; ++round) {
        QByteArray junk = "{\\rtf1 ";
        for (int i = 0; i < 2000; ++i) {
            // Mostly characters with a meaning in RTF, plus letters for its control words, so the
            // junk reaches far more of the reader than evenly spread bytes would.
            static const char alphabet[] = "{}\\'*0123456789abcdefuxbinpar -;\r\n\xe9\x80";
            // The array also holds the terminating zero. bounded() excludes its upper limit, so
            // with the size less one that zero is never drawn.
            junk += alphabet[random.bounded(int(sizeof alphabet - 1))];
        }
        QTextDocument document;
        // Junk after a valid header still counts as RTF; the text it gives is not checked.
        EXPECT_TRUE(RtfReader::read(junk, document));
    }
}
