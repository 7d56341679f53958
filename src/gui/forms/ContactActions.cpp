// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/ContactActions.h"

#include "core/app/AppContext.h"
#include "core/links/Links.h"
#include "core/status/StatusMessage.h"
#include "gui/windows/FormServices.h"

#include <QRegularExpression>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

void information(FormServices& services, const QString& text)
{
    services.status.SetStat(text, StatusKind::Info);
}

void error(FormServices& services, const QString& text)
{
    services.status.SetStat(text, StatusKind::Error);
}

// Hands a built link to the desktop; a refused link or a link nobody took says why.
bool open(FormServices& services, const Link& link, const QString& failure)
{
    if (!link.ok()) {
        error(services, link.refusal);
        return false;
    }
    Shell* shell = services.platform.shell;
    if (!shell || !shell->openUrl(link.url)) {
        error(services, failure);
        return false;
    }
    return true;
}

} // namespace

bool RunEmailAddress(
    FormServices& services, const QString& address, const QString& subject, const QString& body)
{
    if (address.isEmpty()) {
        information(services, u"The email address field is empty, nothing to do."_s);
        return false;
    }
    if (!address.contains(u'@')) {
        error(services, u"The specified email address "_s + address + u" appears to be invalid."_s);
        return false;
    }
    const Link link = mailLink(address, subject, body);
    if (link.ok())
        information(services, u"Creating an email message for: "_s + address);
    return open(services, link, noProgramOpens(u"mail links"_s));
}

bool RunPhoneNumber(FormServices& services, const QString& prefix, const QString& number)
{
    if (number.isEmpty())
        return false;
    static const QRegularExpression separators(u"[()-]"_s);
    const QString digits = QString(number).remove(separators);
    const QString dialled = u'(' + prefix + u')' + digits;
    const Link link = phoneLink(prefix, digits);
    if (link.ok())
        information(services, u"Dialling : "_s + dialled);
    return open(services, link, noProgramOpens(u"phone links"_s));
}

bool RunWebAddress(FormServices& services, const QString& address)
{
    if (address.isEmpty()) {
        information(services, u"The web address field is empty, nothing to do."_s);
        return false;
    }
    const Link link = webLink(address);
    if (link.ok())
        information(services, u"Launching: "_s + address);
    return open(services, link, noProgramOpens(u"web addresses"_s));
}

bool LookupNameInternet(FormServices& services, const QString& first, const QString& last)
{
    if (first.isEmpty() || last.isEmpty())
        return false;
    const Link link = nameSearchLink(services.context.prefs.webSearchHost, first, last);
    const QString name = first + u' ' + last;
    if (!open(services, link, noProgramOpens(u"web addresses"_s)))
        return false;
    information(services, u"Looking for: "_s + name + u" on Google(tm)"_s);
    return true;
}

} // namespace quorvex
