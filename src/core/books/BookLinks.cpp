// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/books/BookLinks.h"

#include <QRegularExpression>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The fixed session part of the bookseller's search addresses.
constexpr const char* SearchPath = "/exec/obidos/search-handle-url/417-3862059-1630478";

// Takes bytes that are already percent-encoded and parses them strictly, so a malformed address is
// refused instead of repaired. The shown text serves only for the refusal message.
Link fromEncoded(const QByteArray& encoded, const QString& shown)
{
    Link link{QUrl::fromEncoded(encoded, QUrl::StrictMode), {}};
    if (!link.url.isValid())
        link.refusal = u"Could not make a link of: "_s + shown;
    return link;
}

// The bookseller's site without a path; empty when the host is no web site.
QByteArray siteOf(const QString& host)
{
    QUrl site(host, QUrl::StrictMode);
    // Only a bare site passes: a path of "/" is accepted, "/uk" is not.
    if (!isDownloadableUrl(site) || site.hasQuery() || site.hasFragment()
        || !(site.path().isEmpty() || site.path() == "/"_L1))
        return {};
    // Drops a lone "/", because SearchPath brings its own leading slash.
    site.setPath({});
    return site.toEncoded();
}

} // namespace

bool isDownloadableUrl(const QUrl& url)
{
    // QUrl lowers the scheme's case while parsing, so "HTTP" passes too.
    return url.isValid() && (url.scheme() == "http"_L1 || url.scheme() == "https"_L1)
        && !url.host().isEmpty();
}

Link bookServiceLink(const QString& serviceUrl, const QString& isbn)
{
    const QUrl base(serviceUrl, QUrl::StrictMode);
    if (!isDownloadableUrl(base))
        return {{}, u"The book service address is not a web address: "_s + serviceUrl};
    // The ISBN goes straight onto the end with no separator added, so the service address must
    // itself end where the ISBN belongs.
    return fromEncoded(base.toEncoded() + QUrl::toPercentEncoding(isbn), isbn);
}

Link bookTitleSearchLink(const QString& host, const QString& title)
{
    const QByteArray site = siteOf(host);
    if (site.isEmpty())
        return {{}, u"The bookseller address is not a web site: "_s + host};
    // Encoding comes first, so a typed plus is already "%2B" when blanks turn into "+": "C++ in 3"
    // becomes "C%2B%2B+in+3".
    const QByteArray text = QUrl::toPercentEncoding(title).replace("%20", "+");
    return fromEncoded(site + SearchPath
            + "?url=index%3Dstripbooks%3Arelevance-above&field-keywords=" + text
            + "&Go.x=0&Go.y=0&Go=Go",
        title);
}

Link bookAuthorSearchLink(const QString& host, const QString& author)
{
    const QByteArray site = siteOf(host);
    if (site.isEmpty())
        return {{}, u"The bookseller address is not a web site: "_s + host};
    return fromEncoded(site + SearchPath
            + "?%5Fencoding=UTF8&search-type=ss&index=stripbooks%3Arelevance-above&field-keywords="
            + QUrl::toPercentEncoding(author),
        author);
}

QString titleSearchText(const QString& title)
{
    return QString(title).replace(u' ', u'+');
}

QString authorSearchText(const QString& author)
{
    return QString(author).replace(u" "_s, u"%20"_s);
}

QString coverExtension(const QUrl& imageUrl)
{
    static const QRegularExpression extension(u"^[A-Za-z0-9]{1,5}$"_s);
    // path() leaves out the query, so "cover.png?x=1" still yields "png". A segment without a full
    // stop, or ending in one, gives an empty suffix and so "jpg".
    const QString segment = imageUrl.path().section(u'/', -1);
    const qsizetype dot = segment.lastIndexOf(u'.');
    const QString suffix = dot < 0 ? QString() : segment.mid(dot + 1);
    return extension.match(suffix).hasMatch() ? suffix : u"jpg"_s;
}

} // namespace quorvex
