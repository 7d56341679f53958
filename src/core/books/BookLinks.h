// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/links/Links.h"

#include <QString>

namespace quorvex {

// The book service's request for an ISBN: the service address followed by the ISBN,
// percent-encoded (digits and letters, and so every valid ISBN, stay as typed). The service
// address must be an http or https address.
Link bookServiceLink(const QString& serviceUrl, const QString& isbn);

// The bookseller's search pages for a title (blanks as "+") and for an author or publisher
// (blanks as "%20"); every other character outside letters and digits is percent-encoded.
Link bookTitleSearchLink(const QString& host, const QString& title);
Link bookAuthorSearchLink(const QString& host, const QString& author);

// The text as the search shows it in the status bar: blanks replaced as in its link.
QString titleSearchText(const QString& title);
QString authorSearchText(const QString& author);

// The cover file's extension from its address: the last path segment's text after its last
// full stop when that is 1 to 5 letters or digits, else "jpg".
QString coverExtension(const QUrl& imageUrl);

// Whether an address may be downloaded: http or https with a host.
bool isDownloadableUrl(const QUrl& url);

} // namespace quorvex
