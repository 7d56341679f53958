// SPDX-License-Identifier: GPL-3.0-or-later
// The reader against RTF written by other programs and against other readers' expectations.
#include "TestSupport.h"
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"
#include "rtf_document_signature.h"
#include "rtf_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextDocument>

using quorvex::RtfReader;
using quorvex::RtfWriter;
using quorvex::test::corporaPath;
using quorvex::test::readFile;

namespace {

// Gives bare file names, so callers join them with the folder again, and matching texts are found
// by chopping the four characters of ".rtf". Sorting by name keeps the order of failures stable. A
// folder that is missing or has no match gives an empty list, so a test's loop would run zero
// times and report success; that is why several tests below also demand a minimum count.
QStringList rtfFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
}

// Compares texts the way the expected files can be compared at all: line ends unified, runs
// of blank lines and trailing spaces of lines ignored, non-breaking spaces as spaces.
QString normalised(QString text)
{
    // The expected texts have nothing in place of a picture, so its placeholder has to go before
    // the lines are looked at.
    text.remove(QChar::ObjectReplacementCharacter); // a picture
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    // QTextDocument::toPlainText() already turns line separators into newlines and non-breaking
    // spaces into spaces, so these replacements matter mainly for the expected side.
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    // Must come before the split: a carriage return left at the end of a line would stop the
    // trimming below and make a blank line look filled.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Trimming comes before the blank test so that a line of spaces or tabs counts as blank.
        // "a \n\t\n\nb" becomes "a\n\nb": the tab line is kept as the one blank line and the next
        // one is dropped. Spaces at the start of a line are kept and do count in the comparison.
        while (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t')))
            line.chop(1);
        // An empty result list counts like a preceding blank line, which drops blank lines at the
        // very start.
        if (line.isEmpty() && (lines.isEmpty() || lines.last().isEmpty()))
            continue;
        lines.append(line);
    }
    // The loop above lets a single blank line through at the end; it is removed here so that a
    // final line break makes no difference.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Checks broad signs of a good reading for each sample, plus one known phrase where the table
// below has an entry for its number.
TEST(RtfCorpora, SamplesOpenAndShowTheirText)
{
    const QString folder = corporaPath(QStringLiteral("rtf/samples"));
    // GTEST_SKIP() returns from the test, so a checkout without the corpora reports a skip and not
    // a failure.
    if (folder.isEmpty())
        GTEST_SKIP() << "corpora not present";
    // A phrase each sample must show, decoded through its own code page or \u escapes.
    const QList<QPair<QString, QString>> expectations = {
        {QStringLiteral("01_"), QStringLiteral("Bullet 2\nParagraph 2")},
        {QStringLiteral("03_"), QStringLiteral("バージョンアップ注文書")},
        {QStringLiteral("04_"), QStringLiteral("バージョン 8.5")},
        {QStringLiteral("06_"), QStringLiteral("Proszę o zapoznanie się")},
        {QStringLiteral("07_"), QStringLiteral("Hello world in {RTF}…")},
        {QStringLiteral("08_"), QStringLiteral("bold and italics\nunderlined\nstrikeout")},
        {QStringLiteral("10_"), QStringLiteral("柔道")},
        {QStringLiteral("11_"), QStringLiteral("ú")},
        {QStringLiteral("12_"), QStringLiteral("印刷情况反映")},
        {QStringLiteral("13_"), QStringLiteral("bold&underlined&italics bold-off")},
        {QStringLiteral("14_"), QStringLiteral("Header A\tHeader B\tHeader C\nA1\tB1\tC1")},
        {QStringLiteral("15_"), QStringLiteral("Wikipedia")},
        {QStringLiteral("16_"), QStringLiteral("Beta\t\tβ\t946")},
        {QStringLiteral("17_"), QStringLiteral("John Gruber’s markdown")},
        {QStringLiteral("18_"), QStringLiteral("русский техт")},
        {QStringLiteral("19_"), QStringLiteral("Normal:dark teal:normal")},
        {QStringLiteral("20_"), QStringLiteral("Approval Workflow Comments")},
    };
    // The file names start with a number and an underscore, and the table above matches on that
    // prefix, so renaming a sample silently drops its phrase check.
    const QStringList files = rtfFiles(folder);
    // Stops here if samples are missing, since the loop would otherwise pass with little or
    // nothing checked.
    ASSERT_GE(files.size(), 20);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        QString error;
        // An ASSERT ends the whole test at the first sample that is refused, while the EXPECT
        // checks below let the loop go on to the next one.
        ASSERT_TRUE(RtfReader::read(readFile(folder + QLatin1Char('/') + name), document, &error));
        const QString text = document.toPlainText();
        if (!name.startsWith(QLatin1String("09_"))) { // a lone Windows metafile picture
            EXPECT_FALSE(text.trimmed().isEmpty());
        }
        // These words belong to the markup. Seeing them in the text would mean that the header or
        // the font table was taken for content.
        EXPECT_FALSE(text.contains(QLatin1String("\\rtf")));
        EXPECT_FALSE(text.contains(QLatin1String("fonttbl")));
        // A sample without an entry, such as the one with prefix "09_", passes through this loop
        // unchecked.
        for (const auto& [prefix, phrase] : expectations) {
            if (name.startsWith(prefix)) {
                // The message shows the first 300 characters of what was read, enough to recognise
                // a wrong code page without flooding the log.
                EXPECT_TRUE(text.contains(phrase)) << text.left(300).toStdString();
            }
        }
    }
}

// Compares whole texts, after normalised() on both sides, with the .txt file of the same stem.
// This is stricter than the word checks further down: order, line breaks and leading spaces count
// too.
TEST(RtfCorpora, StripRtfPairsGiveTheirText)
{
    const QString folder = corporaPath(QStringLiteral("rtf/pairs-striprtf"));
    if (folder.isEmpty())
        GTEST_SKIP() << "corpora not present";
    // Expectations that depend on that tool's own ways rather than on the document: hyperlinks
    // written with their address, and nested cells it writes on lines of their own.
    const QStringList toolSpecific = {QStringLiteral("hyperlink"), QStringLiteral("hyperlinks"),
        QStringLiteral("mac_textedit_hyperlink"), QStringLiteral("nested_table"),
        QStringLiteral("calcium_score"),
        // the list number "10." is drawn by the list, not held in the text
        QStringLiteral("issue_63"),
        // two documents glued together; a reader stops at the end of the first
        QStringLiteral("encoding")};
    // Tables whose expected text has "|" after a cell. The replacement is limited to these stems
    // so that a "|" in ordinary text elsewhere stays as it is.
    const QStringList tables = {QStringLiteral("simple_table"), QStringLiteral("nutridoc"),
        QStringLiteral("issue_38"), QStringLiteral("Speiseplan_KW_32-33_Eybl")};
    int compared = 0;
    for (const QString& name : rtfFiles(folder)) {
        // Both lists above hold stems without ".rtf", so the suffix is cut off before the lookup;
        // the stem also leads to the .txt file.
        const QString stem = name.chopped(4);
        if (toolSpecific.contains(stem))
            continue;
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        ASSERT_TRUE(RtfReader::read(readFile(folder + QLatin1Char('/') + name), document));
        QString expected = QString::fromUtf8(
            readFile(folder + QLatin1Char('/') + stem + QStringLiteral(".txt")));
        // That tool ends a table cell with "|"; tables are read here as tab-separated lines.
        if (tables.contains(stem))
            expected.replace(QLatin1Char('|'), QLatin1Char('\t'));
        // normalised() also evens out the end of a table row: "A|B|" turns into "A\tB\t" above,
        // and the trailing tab is then trimmed, leaving "A\tB" as the reader gives it.
        EXPECT_EQ(normalised(document.toPlainText()), normalised(expected));
        ++compared;
    }
    // Counts comparisons made, not files found, so a growing list of exceptions cannot empty the
    // test unnoticed.
    EXPECT_GE(compared, 20);
}

namespace {

// The ASCII words of at least four letters in a text.
QStringList asciiWords(const QString& text)
{
    QStringList words;
    // Digits and underscores are word characters too, so "abcd1" has no boundary after the "d" and
    // gives nothing, while "Hello," gives "Hello". "don't" falls into two pieces that are both too
    // short.
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{4,}\\b"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.append(it.next().captured());
    return words;
}

// Every word of the expected text must be shown; returns the missing ones.
QStringList missingWords(const QString& shown, const QStringList& expected)
{
    // The search is case-sensitive and finds parts of words: "form" counts as shown when the text
    // has "format". Order and number of occurrences are not checked. Returning the list, and not a
    // bool, lets a comparison with an empty QStringList print the words that are missing.
    QStringList missing;
    for (const QString& w : expected) {
        if (!shown.contains(w))
            missing.append(w);
    }
    return missing;
}

} // namespace

// Takes the words from the native syntax tree that pandoc writes, where each piece of text stands
// as Str "...". Layout and structure are not compared.
TEST(RtfCorpora, PandocPairsShowTheirWords)
{
    const QString folder = corporaPath(QStringLiteral("rtf/pairs-pandoc"));
    if (folder.isEmpty())
        GTEST_SKIP() << "corpora not present";
    // The captured part may hold neither a quote nor a backslash, so a string with an escape in
    // it, like Str "caf\233", does not match and is left out as a whole.
    static const QRegularExpression str(QStringLiteral("Str \"([^\"\\\\]*)\""));
    // Words that reader takes from places a note does not show: footnotes, document
    // properties (title, author), a picture's alternative text, and small capitals, which it
    // writes in capitals.
    const QStringList notShown = {QStringLiteral("footnote.rtf"), QStringLiteral("image.rtf"),
        QStringLiteral("formatting.rtf"), QStringLiteral("list_complex.rtf")};
    for (const QString& name : rtfFiles(folder)) {
        if (notShown.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        ASSERT_TRUE(RtfReader::read(readFile(folder + QLatin1Char('/') + name), document));
        const QString native = QString::fromUtf8(
            readFile(folder + QLatin1Char('/') + name.chopped(4) + QStringLiteral(".native")));
        QStringList expected;
        // Each string is filtered through asciiWords(), which drops punctuation, numbers and short
        // words: Str "Hello," asks for "Hello" and Str "a" asks for nothing.
        for (auto it = str.globalMatch(native); it.hasNext();)
            expected.append(asciiWords(it.next().captured(1)));
        EXPECT_EQ(missingWords(document.toPlainText(), expected), QStringList());
    }
}

// The same word check as for the pandoc pairs, with the expected words taken from HTML once its
// tags are removed.
TEST(RtfCorpora, RtfPipePairsShowTheirWords)
{
    const QString folder = corporaPath(QStringLiteral("rtf/pairs-rtfpipe-html"));
    if (folder.isEmpty())
        GTEST_SKIP() << "corpora not present";
    // Matches a tag up to the next ">", or an entity. Entities have to go as well, because the
    // name in "&nbsp;" has four letters and would be taken for an expected word.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>|&[a-z#0-9]+;"));
    const QStringList notShown = {// page headers, footers and footnotes are not part of a note
        QStringLiteral("rtf2xml_headers_footers.rtf"), QStringLiteral("rtf2xml_inline_mix.rtf"),
        // their HTML belongs to another document of that suite
        QStringLiteral("phprtflite_image_from_strings.rtf"),
        QStringLiteral("phprtflite_images.rtf"), QStringLiteral("phprtflite_merged_cells.rtf"),
        QStringLiteral("scratch.rtf")};
    int compared = 0;
    for (const QString& name : rtfFiles(folder)) {
        if (notShown.contains(name))
            continue;
        // Counted after the exceptions, so the minimum at the end is about files really compared.
        ++compared;
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        ASSERT_TRUE(RtfReader::read(readFile(folder + QLatin1Char('/') + name), document));
        QString html = QString::fromUtf8(
            readFile(folder + QLatin1Char('/') + name.chopped(4) + QStringLiteral(".html")));
        // A space and not an empty string: "<p>one</p><p>two</p>" would otherwise yield "onetwo",
        // which no text shows. A word split by a tag, as in "para<b>graph</b>", gives two pieces
        // that missingWords() still finds inside "paragraph".
        html.replace(tag, QStringLiteral(" "));
        EXPECT_EQ(missingWords(document.toPlainText(), asciiWords(html)), QStringList());
    }
    EXPECT_GE(compared, 50);
}

// Both outcomes are allowed for a damaged file, but neither may be half done: the return value,
// the message and the document have to agree.
TEST(RtfCorpora, MalformedFilesNeverBreakTheReader)
{
    const QString folder = corporaPath(QStringLiteral("rtf/malformed"));
    if (folder.isEmpty())
        GTEST_SKIP() << "corpora not present";
    for (const QString& name : rtfFiles(folder)) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        // Gives the document known content, so a refusal that had already cleared or partly filled
        // it would be noticed.
        document.setPlainText(QStringLiteral("before"));
        QString error;
        const bool read
            = RtfReader::read(readFile(folder + QLatin1Char('/') + name), document, &error);
        // Either read as best it can be, or refused with a message and the document untouched.
        if (read) {
            // A caller may therefore take a filled message as a sign of failure.
            EXPECT_TRUE(error.isEmpty());
        } else {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(document.toPlainText(), QStringLiteral("before"));
        }
    }
    // Two files of this folder must be read, not merely survived, so they are tested again outside
    // the loop.
    QTextDocument glued;
    ASSERT_TRUE(RtfReader::read(
        readFile(folder + QStringLiteral("/rtfpipe_minimal_no_space_after_rtf1.rtf")), glued));
    // The text follows the header's control word directly. TextRules in the reader tests expects
    // the same from the inline form {\rtf1foobar}.
    EXPECT_EQ(glued.toPlainText(), QStringLiteral("foobar"));
    QTextDocument unterminated;
    ASSERT_TRUE(
        RtfReader::read(readFile(folder + QStringLiteral("/rtfpipe_fail_3.rtf")), unterminated));
    // Asks for some text to be kept, without fixing how much of a damaged document is recovered.
    EXPECT_FALSE(unterminated.toPlainText().isEmpty());
}

// Two kinds of pairs share this folder. Files whose names start with "converter" have a .txt with
// the whole text; the others have an .xml whose <chars> elements hold decoded runs, which are
// looked up one by one.
TEST(RtfCorpora, RtfParserKitPairsDecodeEveryCodePage)
{
    const QString folder = corporaPath(QStringLiteral("rtf/pairs-rtfparserkit"));
    if (folder.isEmpty())
        GTEST_SKIP() << "corpora not present";
    // The lazy quantifier stops at the first closing tag, so neighbouring runs stay apart, and the
    // option lets a run contain line breaks.
    static const QRegularExpression chars(
        QStringLiteral("<chars>(.*?)</chars>"), QRegularExpression::DotMatchesEverythingOption);
    int checked = 0;
    for (const QString& name : rtfFiles(folder)) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        ASSERT_TRUE(RtfReader::read(readFile(folder + QLatin1Char('/') + name), document));
        const QString shown = document.toPlainText();
        const QString expected
            = QString::fromUtf8(readFile(folder + QLatin1Char('/') + name.chopped(4)
                + (name.startsWith(QLatin1String("converter")) ? QStringLiteral(".txt")
                                                               : QStringLiteral(".xml"))));
        if (name.startsWith(QLatin1String("converter"))) {
            EXPECT_EQ(normalised(shown), normalised(expected));
            // Whole-text comparisons do not add to the count below, which is about runs with
            // non-ASCII characters.
            continue;
        }
        // Every decoded run with non-ASCII characters must be shown; font names (the runs
        // ending in ";") are not text.
        for (auto it = chars.globalMatch(expected); it.hasNext();) {
            QString run = it.next().captured(1);
            // "&amp;" has to be replaced last. The source "&amp;lt;" stands for the text "&lt;";
            // replacing the ampersand first would produce "&lt;" too early and then turn it into
            // "<".
            run.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            // ASCII runs say nothing about code pages. They also include text that a note does not
            // show, so they are left out.
            const bool nonAscii
                = std::any_of(run.cbegin(), run.cend(), [](QChar c) { return c.unicode() > 127; });
            if (!nonAscii || run.trimmed().endsWith(QLatin1Char(';')))
                continue;
            // Looks for the run anywhere in the text, without its outer spaces; its position is
            // not checked.
            EXPECT_TRUE(shown.contains(run.trimmed())) << run.toStdString();
            ++checked;
        }
    }
    // Without this, a pattern that no longer matches the XML would leave the inner loop empty and
    // the test green.
    EXPECT_GE(checked, 30);
}

// Reads a file, writes the result and reads that again, then compares the two documents. It needs
// no expected files, because the first reading is the measure; whether that reading is right is
// the concern of the tests above.
TEST(RtfCorpora, WhatIsReadSurvivesWritingAndReadingAgain)
{
    const QString root = corporaPath(QStringLiteral("rtf"));
    if (root.isEmpty())
        GTEST_SKIP() << "corpora not present";
    int files = 0;
    // The malformed folder is left out because its files may be refused, and here each file has to
    // be readable.
    for (const QString& folder : {QStringLiteral("samples"), QStringLiteral("pairs-striprtf"),
             QStringLiteral("pairs-pandoc"), QStringLiteral("pairs-rtfpipe-html"),
             QStringLiteral("pairs-rtfparserkit")}) {
        const QString dir = root + QLatin1Char('/') + folder;
        for (const QString& name : rtfFiles(dir)) {
            SCOPED_TRACE((folder + QLatin1Char('/') + name).toStdString());
            QTextDocument first;
            // The signature fills unset font properties from the document's default font, so both
            // documents need the same one. With different defaults, unformatted text would differ
            // although nothing was lost.
            first.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
            ASSERT_TRUE(RtfReader::read(readFile(dir + QLatin1Char('/') + name), first));
            const QByteArray written = RtfWriter::write(first);
            QTextDocument second;
            second.setDefaultFont(first.defaultFont());
            ASSERT_TRUE(RtfReader::read(written, second));
            // Signatures are compared instead of fragments, since writing and reading may split
            // equally formatted text differently.
            const QStringList a = quorvex::test::documentSignature(first);
            const QStringList b = quorvex::test::documentSignature(second);
            EXPECT_EQ(a.size(), b.size());
            // The size check above does not stop the test, so the loop is bounded by the shorter
            // list. That way a difference in length still shows where the two begin to part.
            for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
                if (a[i] != b[i]) {
                    ADD_FAILURE() << "line " << i << "\n  read:    " << a[i].toStdString()
                                  << "\n  re-read: " << b[i].toStdString();
                    // One extra or missing line shifts those after it, so only the first
                    // difference is reported for a file.
                    break;
                }
            }
            ++files;
        }
    }
    // Adds up over the five folders; a folder that is missing adds nothing, which this minimum can
    // reveal.
    EXPECT_GE(files, 100);
}
