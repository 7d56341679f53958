// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace quorvex {

// A link built from text a user typed or a record holds, ready for the desktop's handler,
// or the reason it is refused. Every part taken from data is percent-encoded, so data can
// fill in its own part of a link but never add another one.
struct Link
{
    QUrl url;
    QString refusal; // said to the user when the link is refused

    bool ok() const { return refusal.isEmpty() && url.isValid(); }
};

// "mailto:" with the address as the link's path, then "?subject=" and "&body=". An address
// holding "?", "#", a carriage return or a line feed is refused: it could add header fields
// (cc, bcc, attachments) to the message.
Link mailLink(const QString& address, const QString& subject, const QString& body);

// "callto:" followed by the prefix and the number written together.
Link phoneLink(const QString& prefix, const QString& number);

// A web address as typed: http, https and ftp addresses only; a bare host name ("www.x.org")
// is read as a web address. A local path or any other scheme is refused.
Link webLink(const QString& address);

// The web search for a person: the search host followed by
// "/search?hl=en&q=\"first\"+\"last\"&btnG=Google+Search&meta=", each name in double quotes.
// The host must be an http or https address without a path of its own.
Link nameSearchLink(const QString& host, const QString& first, const QString& last);

} // namespace quorvex
