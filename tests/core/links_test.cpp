// SPDX-License-Identifier: GPL-3.0-or-later
// Links built from typed or stored text: every part percent-encoded, nothing a value holds
// can add a field to a mail link or a parameter to a search, and only web schemes open.
#include "core/links/Links.h"

#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Each test hands awkward text to one link builder and compares the whole encoded URL with the
// expected one, or expects a refusal. Comparing `toEncoded()` keeps every percent escape visible,
// where a decoded form would hide a delimiter that slipped through. A builder must either encode a
// character that could end its part or refuse the value. The tests share no state.
std::string encoded(const Link& link)
{
    return link.url.toEncoded().toStdString();
}

} // namespace

TEST(Links, AMailLinkCarriesTheAddressAsItsPathAndEncodesSubjectAndBody)
{
    // The plus in the address becomes %2B, since a reader that decodes it as form text would take
    // a bare plus for a space. In the body `&` and `=` become %26 and %3D, so `b=c` stays text and
    // adds no field.
    const Link link = mailLink("ann.o'brien+box@x.example", "Hello Zoë O'Brien",
        QString::fromUtf8("a&b=c #d ?e 100% é\r\nnext"));
    ASSERT_TRUE(link.ok()) << link.refusal.toStdString();
    EXPECT_EQ(encoded(link),
        "mailto:ann.o%27brien%2Bbox@x.example?subject=Hello%20Zo%C3%AB%20O%27Brien"
        "&body=a%26b%3Dc%20%23d%20%3Fe%20100%25%20%C3%A9%0D%0Anext");
    EXPECT_EQ(link.url.scheme(), "mailto");
    // `path()` decodes, so the address comes back as typed.
    EXPECT_EQ(link.url.path(), "ann.o'brien+box@x.example");

    // A lone at sign is an address as far as the test goes.
    EXPECT_EQ(encoded(mailLink("@", "", "")), "mailto:@?subject=&body=");
}

TEST(Links, AnAddressThatCouldAddHeaderFieldsIsRefused)
{
    // A question mark would start the fields, a hash the fragment, and a CR or LF a new header
    // line; even a lone CR at the end is refused.
    for (const char* address : {"ann@x.example?cc=eve@y.example", "ann@x.example#x",
             "ann@x.example\r\nBcc: eve@y.example", "ann@x.example\nx", "ann@x.example\r"}) {
        SCOPED_TRACE(address);
        const Link link = mailLink(address, "s", "b");
        EXPECT_FALSE(link.ok());
        EXPECT_FALSE(link.url.isValid());
        EXPECT_TRUE(link.refusal.contains("cannot carry")) << link.refusal.toStdString();
    }
}

TEST(Links, APhoneLinkWritesPrefixAndNumberTogether)
{
    EXPECT_EQ(encoded(phoneLink("03", "9555 1234")), "callto:039555%201234");
    EXPECT_EQ(encoded(phoneLink("", "+61395551234")), "callto:+61395551234");
    // Stored text cannot turn the number into a query or another host.
    EXPECT_EQ(encoded(phoneLink("//evil", "1?x#y")), "callto:%2F%2Fevil1%3Fx%23y");
}

TEST(Links, WebLinksOpenHttpHttpsAndFtpOnly)
{
    const std::pair<const char*, const char*> opened[] = {
        {"www.x.example", "http://www.x.example"},
        {"https://a.example/p?q=1#f", "https://a.example/p?q=1#f"},
        {"HTTP://A.example/", "http://a.example/"},
        {"ftp://ftp.x.example/file.txt", "ftp://ftp.x.example/file.txt"},
        {"  www.x.example/a b  ", "http://www.x.example/a%20b"},
    };
    for (const auto& [typed, url] : opened) {
        SCOPED_TRACE(typed);
        const Link link = webLink(typed);
        ASSERT_TRUE(link.ok()) << link.refusal.toStdString();
        EXPECT_EQ(encoded(link), url);
    }
    // The last entry has an accepted scheme but no host, and gets the same refusal.
    for (const char* typed :
        {"/etc/passwd", "file:///etc/passwd", "~/secret.txt", "javascript:alert(1)",
            "mailto:ann@x.example", "C:\\Windows\\notepad.exe", "smb://server/share", "http://"}) {
        SCOPED_TRACE(typed);
        const Link link = webLink(typed);
        EXPECT_FALSE(link.ok());
        EXPECT_TRUE(link.refusal.startsWith("Only web addresses")) << link.refusal.toStdString();
    }
}

TEST(Links, TheNameSearchQuotesAndEncodesEachName)
{
    // The bare plus between the quoted names separates them; the one inside the second name
    // becomes %2B.
    const Link link = nameSearchLink("https://www.google.com", "Ann", "O'Brien & Co#1+2");
    ASSERT_TRUE(link.ok()) << link.refusal.toStdString();
    EXPECT_EQ(encoded(link),
        "https://www.google.com/search?hl=en&q=%22Ann%22+%22O%27Brien%20%26%20Co%231%2B2%22"
        "&btnG=Google+Search&meta=");
    EXPECT_EQ(encoded(nameSearchLink("http://search.example:8080/", "A", "B")),
        "http://search.example:8080/search?hl=en&q=%22A%22+%22B%22&btnG=Google+Search&meta=");

    // The host must be http or https with no path or query after it. Here ftp is refused, although
    // `webLink` opens it.
    for (const char* host : {"", "file:///tmp", "www.google.com", "javascript:x",
             "https://x.example/path", "https://x.example/?q=1", "ftp://x.example"}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(nameSearchLink(host, "Ann", "Lee").ok());
    }
}
