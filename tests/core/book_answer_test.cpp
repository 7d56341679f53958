// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/books/BookAnswer.h"
#include "core/books/BookLinks.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

using Kind = BookEdit::Kind;

// Feeds recorded book service answers and short handwritten ones to readBookAnswer and compares
// the resulting edits, then checks the addresses and cover extensions that the link functions
// build. An edit list is mostly compared as a whole, so a missing, extra or swapped edit fails. A
// recorded answer that is not found comes back as empty bytes, and the tests that need it are
// skipped instead of failing.
QByteArray corpusAnswer(const char* name)
{
    const QString path = corporaPath(QStringLiteral("isfdb/") + QLatin1String(name));
    return path.isEmpty() || !QFile::exists(path) ? QByteArray() : readFile(path);
}

} // namespace

TEST(BookAnswer, ALatinOneAnswerFillsEveryFieldInDocumentOrder)
{
    const QByteArray xml = corpusAnswer("ntmb_getpub_425189_triplanetary.xml");
    if (xml.isEmpty())
        GTEST_SKIP() << "the book service answers are not there";
    const BookAnswer answer = readBookAnswer(xml);
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    // The date 01/01/1971 is followed at once by the year accuracy line, and the replacing comment
    // comes last. In Latin-1 the pound sign is the single byte A3, which is not valid UTF-8 by
    // itself, so the answer has to be read in its own encoding.
    const QList<BookEdit> expected{
        {Kind::LookupLabel, "Found book data"},
        {Kind::Title, "Triplanetary"},
        {Kind::Author, "E. E. 'Doc' Smith"},
        {Kind::Published, "01/01/1971"},
        {Kind::AppendComment, yearAccuracyLine()},
        {Kind::Publisher, "W. H. Allen"},
        {Kind::AppendComment, QString::fromUtf8("Price: \u00a31.75")},
        {Kind::Pages, "254"},
        {Kind::Binding, "Hard cover"},
        {Kind::Category, "Novel"},
        {Kind::AppendComment, "Cover Artist: Ken Reilly"},
        {Kind::ReplaceComment,
            "Data from OCLC.\n                Publication date from Amazon.co.uk"},
    };
    EXPECT_EQ(answer.edits, expected);
    EXPECT_EQ(answer.imageUrl, "http://www.isfdb.org/wiki/images/4/46/TRPLNTRLBK1971.jpg");
}

TEST(BookAnswer, DocumentationExamplesAndNoRecords)
{
    const QByteArray winchester
        = corpusAnswer("wiki_example_getpub_1881475530_winchester_horror.xml");
    const QByteArray none = corpusAnswer("wiki_example_getpub_no_records.xml");
    if (winchester.isEmpty() || none.isEmpty())
        GTEST_SKIP() << "the book service answers are not there";

    const BookAnswer found = readBookAnswer(winchester);
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(found.edits.contains(BookEdit{Kind::Published, "01/01/1998"}));
    EXPECT_TRUE(found.edits.contains(BookEdit{Kind::Category, "Chapbook"}));
    // Only the last edit is compared, as the comment that replaces the others has to come after
    // them.
    EXPECT_EQ(found.edits.last(),
        (BookEdit{Kind::ReplaceComment,
            "Hardcover Limited Edition of 450 signed and numbered "
            "copies bound in full-cloth and Smyth sewn"}));
    EXPECT_TRUE(found.imageUrl.isEmpty());

    const BookAnswer empty = readBookAnswer(none);
    // Finding no book is a usable answer and not an error: it gives one edit with the label text.
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.edits, QList<BookEdit>({{Kind::LookupLabel, "No book data found"}}));
}

TEST(BookAnswer, RecordsZeroEndsOnlyItsOwnLevelAndLaterElementsReplace)
{
    // Records 0 inside b gives the label edit and passes over "skipped", but the reading goes on
    // in a with "One".
    const BookAnswer answer
        = readBookAnswer("<a><b><Records>0</Records><Title>skipped</Title></b><Title>One</Title>"
                         "<Title>Two</Title><Binding>tp</Binding><Binding>xx</Binding>"
                         "<Title>Don&amp;#8217;t &#x263A;</Title></a>");
    ASSERT_TRUE(answer.ok());
    // Repeated elements each give an edit of their own, in order. The binding "tp" becomes "Trade
    // " and the unknown "xx" an empty text. The apostrophe is escaped twice: XML turns &amp;#8217;
    // into &#8217;, which must be decoded once more.
    EXPECT_EQ(answer.edits,
        QList<BookEdit>({{Kind::LookupLabel, "No book data found"}, {Kind::Title, "One"},
            {Kind::Title, "Two"}, {Kind::Binding, "Trade "}, {Kind::Binding, ""},
            {Kind::Title, QString::fromUtf8("Don\u2019t \u263A")}}));
}

TEST(BookAnswer, UnusableAnswersSayWhy)
{
    // 100 000 opened elements and no end tag. The reason expected is the depth, so the limit must
    // be reached before the missing end is noticed.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<x>";
    const struct
    {
        const char* what;
        QByteArray xml;
        const char* reason;
    } cases[] = {
        {"plain text", "getpub.cgi: Bad ISBN\n", "not XML"},
        {"truncated", "<ISFDB><Records>1</Records><Publications><Title>Tri", "not XML"},
        {"empty", "", "not XML"},
        {"nested", deep, "nested too deeply"},
    };
    for (const auto& c : cases) {
        const BookAnswer answer = readBookAnswer(c.xml);
        EXPECT_FALSE(answer.ok()) << c.what;
        EXPECT_TRUE(answer.error.contains(QLatin1String(c.reason))) << answer.error.toStdString();
        // The truncated answer starts well and breaks off inside a title; nothing read up to there
        // may be handed on.
        EXPECT_TRUE(answer.edits.isEmpty()) << c.what;
    }
}

TEST(BookLinks, ServiceAndBooksellerAddresses)
{
    const QString service = "https://books.example/cgi-bin/rest/getpub.cgi?";
    EXPECT_EQ(bookServiceLink(service, "0491001576").url.toString(QUrl::FullyEncoded),
        service + "0491001576");
    // A raw "&" or "=" would split the query and a raw "#" would end it, so they are escaped along
    // with the space; the hyphen stays.
    EXPECT_EQ(bookServiceLink(service, "978-0 &x=#").url.toString(QUrl::FullyEncoded),
        service + "978-0%20%26x%3D%23");
    // A service address with the file scheme is refused, so a wrong setting cannot lead to a local
    // file.
    EXPECT_FALSE(bookServiceLink("file:///etc/passwd?", "1").ok());

    const QString site = "https://shop.example";
    const QString path = "https://shop.example/exec/obidos/search-handle-url/417-3862059-1630478";
    // The title search writes spaces as "+", while the author search below writes them as "%20"
    // and the "&" in "R&T" as "%26".
    EXPECT_EQ(bookTitleSearchLink(site, "The Lord Rings").url.toString(QUrl::FullyEncoded),
        path
            + "?url=index%3Dstripbooks%3Arelevance-above&field-keywords=The+Lord+Rings"
              "&Go.x=0&Go.y=0&Go=Go");
    // "%5F" is an underscore, which an address carries as it is.
    EXPECT_EQ(bookAuthorSearchLink(site, "J R R&T").url.toString(QUrl::FullyEncoded),
        path
            + "?_encoding=UTF8&search-type=ss&index=stripbooks%3Arelevance-above"
              "&field-keywords=J%20R%20R%26T");
    EXPECT_EQ(titleSearchText("The Lord Rings"), "The+Lord+Rings");
    EXPECT_EQ(authorSearchText("The Lord Rings"), "The%20Lord%20Rings");
    // Without a scheme such as https the site does not make a usable address.
    EXPECT_FALSE(bookTitleSearchLink("shop.example/x", "a").ok());
}

TEST(BookLinks, CoverExtensionFromTheAddressPath)
{
    // The extension comes from the end of the path with its case kept, so "?size=large" is
    // ignored. "jpeg2" is accepted, but "toolong" is too long, the dot in "a.b/cover" belongs to a
    // folder, and "%2F" stands for a slash; these fall back to "jpg", as does a name without a
    // dot.
    const struct
    {
        const char* url;
        const char* extension;
    } cases[] = {
        {"http://h/images/4/46/TRPLNTRLBK1971.jpg", "jpg"},
        {"http://h/cover.PNG?size=large", "PNG"},
        {"http://h/cover.jpeg2", "jpeg2"},
        {"http://h/cover.toolong", "jpg"},
        {"http://h/cover", "jpg"},
        {"http://h/a.b/cover", "jpg"},
        {"http://h/cover.j%2Fg", "jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coverExtension(QUrl(QString::fromLatin1(c.url))), c.extension) << c.url;
}
