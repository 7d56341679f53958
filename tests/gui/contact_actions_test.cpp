// SPDX-License-Identifier: GPL-3.0-or-later
// The contact actions: what each says, what it hands to the desktop, and that a refused
// link or a desktop that takes nothing is an error, never a success.
#include "gui/forms/ContactActions.h"
#include "support/FormFixture.h"

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Calls the contact actions directly, without opening a form, and judges each by three things: its
// return value, the text in the message field and the addresses recorded in shell.urls. Input that
// is turned down has to leave that list unchanged, while accepted input adds one address in its
// encoded form. Setting shell.succeed to false makes the desktop refuse a link after it was handed
// over.
class ContactActions : public FormFixture
{
protected:
    FormServices& services() { return window->services(); }
};

} // namespace

TEST_F(ContactActions, EmailNeedsAnAddressWithAnAtSignAndNothingThatAddsFields)
{
    EXPECT_FALSE(RunEmailAddress(services(), "", "s", "b"));
    EXPECT_EQ(messageField(), "Information: The email address field is empty, nothing to do.");
    EXPECT_FALSE(RunEmailAddress(services(), "ann.example", "s", "b"));
    EXPECT_EQ(
        messageField(), "Error: The specified email address ann.example appears to be invalid.");
    // In a mail link a question mark starts the header fields, so this address would add a hidden
    // recipient if it were passed on.
    EXPECT_FALSE(RunEmailAddress(services(), "ann@x.example?bcc=eve@y.example", "s", "b"));
    EXPECT_TRUE(messageField().startsWith("Error: The email address ann@x.example?bcc="));
    EXPECT_TRUE(shell.urls.isEmpty());

    const QString body = QString::fromUtf8("Dear Ann, \"Tom & Jerry\" #3 - due? Grüße");
    // A lone "@" is accepted, since the check asks for the sign and not for a complete address.
    EXPECT_TRUE(RunEmailAddress(services(), "@", "Please return (Tom & Jerry)", body));
    EXPECT_EQ(messageField(), "Information: Creating an email message for: @");
    ASSERT_EQ(shell.urls.size(), 1);
    // Compared in encoded form because the text is full of separators: a bare & would begin
    // another field and a bare # would cut the body off. The umlaut is sent as its UTF-8 bytes,
    // %C3%BC.
    EXPECT_EQ(shell.urls[0].toEncoded(),
        "mailto:@?subject=Please%20return%20%28Tom%20%26%20Jerry%29"
        "&body=Dear%20Ann%2C%20%22Tom%20%26%20Jerry%22%20%233%20-%20due%3F%20Gr%C3%BC%C3%9Fe");
}

TEST_F(ContactActions, ALinkTheDesktopDoesNotTakeIsReportedAsAnError)
{
    shell.succeed = false;
    EXPECT_FALSE(RunEmailAddress(services(), "ann@x.example", "s", ""));
    EXPECT_EQ(messageField(), "Error: no program on this computer opens mail links");
    EXPECT_FALSE(RunPhoneNumber(services(), "03", "9555"));
    EXPECT_EQ(messageField(), "Error: no program on this computer opens phone links");
    EXPECT_FALSE(RunWebAddress(services(), "www.x.example"));
    EXPECT_EQ(messageField(), "Error: no program on this computer opens web addresses");
    EXPECT_FALSE(LookupNameInternet(services(), "Ann", "Lee"));
    EXPECT_EQ(messageField(), "Error: no program on this computer opens web addresses");
    // All four actions did reach the desktop, so the errors come from its refusal and not from an
    // earlier check.
    EXPECT_EQ(shell.urls.size(), 4);
}

TEST_F(ContactActions, PhoneNumbersLoseTheirBracketsAndMinusSignsOnly)
{
    // An area code without a number is not dialled.
    EXPECT_FALSE(RunPhoneNumber(services(), "03", ""));
    EXPECT_TRUE(shell.urls.isEmpty());
    EXPECT_TRUE(RunPhoneNumber(services(), "03", "(03) 9555-1234"));
    EXPECT_EQ(messageField(), "Information: Dialling : (03)03 95551234");
    ASSERT_EQ(shell.urls.size(), 1);
    // Area code and number are joined: "03" and "(03) 9555-1234" give "0303 95551234". Brackets
    // and the minus sign go, but the space stays and is encoded as %20.
    EXPECT_EQ(shell.urls[0].toEncoded(), "callto:0303%2095551234");
}

TEST_F(ContactActions, WebAddressesOpenOnlyAsWebPages)
{
    EXPECT_FALSE(RunWebAddress(services(), ""));
    EXPECT_EQ(messageField(), "Information: The web address field is empty, nothing to do.");
    // A bare path, a file address and a script are turned down alike, each named in the error.
    for (const char* local : {"/etc/passwd", "file:///home/me/secret.txt", "javascript:alert(1)"}) {
        SCOPED_TRACE(local);
        EXPECT_FALSE(RunWebAddress(services(), local));
        EXPECT_EQ(messageField(),
            "Error: Only web addresses (http, https or ftp) are opened, not: " + QString(local));
    }
    EXPECT_TRUE(shell.urls.isEmpty());

    EXPECT_TRUE(RunWebAddress(services(), "www.x.example/a?b=1"));
    EXPECT_EQ(messageField(), "Information: Launching: www.x.example/a?b=1");
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls[0].toEncoded(), "http://www.x.example/a?b=1");
}

TEST_F(ContactActions, TheNameSearchUsesTheHostSettingAndNeedsBothNames)
{
    EXPECT_FALSE(LookupNameInternet(services(), "Ann", ""));
    // With either name missing the search ends without a message.
    EXPECT_FALSE(LookupNameInternet(services(), "", "Lee"));
    EXPECT_TRUE(shell.urls.isEmpty());
    EXPECT_EQ(messageField(), "");

    context.prefs.webSearchHost = "https://search.example.org";
    EXPECT_TRUE(LookupNameInternet(services(), "Ann&q=x", "O'Lee"));
    ASSERT_EQ(shell.urls.size(), 1);
    // Each name is quoted and encoded separately, then joined with a plus sign. In "Ann&q=x" the &
    // and = become %26 and %3D, so the name cannot add a second q parameter.
    EXPECT_EQ(shell.urls[0].toEncoded(),
        "https://search.example.org/search?hl=en&q=%22Ann%26q%3Dx%22+%22O%27Lee%22"
        "&btnG=Google+Search&meta=");
    EXPECT_EQ(messageField(), "Information: Looking for: Ann&q=x O'Lee on Google(tm)");

    context.prefs.webSearchHost = "file:///etc";
    EXPECT_FALSE(LookupNameInternet(services(), "Ann", "Lee"));
    EXPECT_EQ(messageField(), "Error: The web search address is not a web site: file:///etc");
    // Still the one address from the search before: a host setting that is no web site opens
    // nothing.
    EXPECT_EQ(shell.urls.size(), 1);
}
