// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/links/Links.h"

namespace quorvex {

namespace {

using namespace Qt::StringLiterals;

// Turns addresses, phone numbers and names into links, each result holding either a URL or a
// refusal text. Mail, phone and search links are put together as percent-encoded bytes and parsed
// by encodedLink, while webLink lets Qt interpret the typed text and then checks what came out.
// isWebScheme serves both web functions, with ftp accepted for typed addresses but not for the
// search host.
bool isWebScheme(const QString& scheme, bool ftpToo)
{
    return scheme == "http"_L1 || scheme == "https"_L1 || (ftpToo && scheme == "ftp"_L1);
}

// A link from its encoded text; a text QUrl does not take as it is gives a refusal.
Link encodedLink(const QByteArray& encoded, const QString& shown)
{
    // Strict mode makes QUrl reject malformed text instead of repairing it into a different link.
    Link link{QUrl::fromEncoded(encoded, QUrl::StrictMode), {}};
    if (!link.url.isValid())
        link.refusal = u"Could not make a link of: "_s + shown;
    return link;
}

} // namespace

Link mailLink(const QString& address, const QString& subject, const QString& body)
{
    for (const QChar c : {u'?', u'#', u'\r', u'\n'})
        if (address.contains(c))
            return {{},
                u"The email address "_s + address
                    + u" holds a \"?\", \"#\" or line break, which a mail link cannot carry."_s};
    // Only "@" is exempt from encoding in the address. A subject "A&B" becomes "A%26B", so its
    // ampersand cannot begin another field.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@")
        + "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return encodedLink(encoded, address);
}

Link phoneLink(const QString& prefix, const QString& number)
{
    return encodedLink("callto:" + QUrl::toPercentEncoding(prefix + number, "+"), prefix + number);
}

Link webLink(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    // A local path comes back from fromUserInput as a file URL and fails the scheme test.
    if (!url.isValid() || !isWebScheme(url.scheme(), true) || url.host().isEmpty())
        return {{}, u"Only web addresses (http, https or ftp) are opened, not: "_s + address};
    return {url, {}};
}

Link nameSearchLink(const QString& host, const QString& first, const QString& last)
{
    const QUrl base(host, QUrl::StrictMode);
    const bool plainHost = base.isValid() && isWebScheme(base.scheme(), false)
        && !base.host().isEmpty() && (base.path().isEmpty() || base.path() == "/"_L1)
        && !base.hasQuery() && !base.hasFragment();
    if (!plainHost)
        return {{}, u"The web search address is not a web site: "_s + host};
    const auto quoted
        = [](const QString& name) { return QUrl::toPercentEncoding(u'"' + name + u'"'); };
    QUrl site = base;
    // A lone "/" was accepted as the path; clearing it avoids a double slash before "search".
    site.setPath({});
    // Ann and Lee give q=%22Ann%22+%22Lee%22. The joining plus stays literal, while a plus inside
    // a name is encoded.
    const QByteArray encoded = site.toEncoded() + "/search?hl=en&q=" + quoted(first) + "+"
        + quoted(last) + "&btnG=Google+Search&meta=";
    return encodedLink(encoded, first + u' ' + last);
}

} // namespace quorvex
