// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/Donation.h"

#include "gui/platform/Platform.h"
#include "gui/windows/FormServices.h"

namespace quorvex {

// Assembles the PayPal address from the settings and hands it to the desktop shell, with one
// status message for success and one for failure. The host goes in as it stands, while account and
// item code are escaped: a space becomes %20 and "@" stays readable.
QUrl donationUrl(const DonationSettings& settings)
{
    const QByteArray address = settings.host.toUtf8()
        + "/xclick/business=" + QUrl::toPercentEncoding(settings.account, "@")
        + "&item_name=" + QUrl::toPercentEncoding(settings.itemCode)
        + "&no_note=1&tax=0&no_shipping=1&currency_code=AUD&amount=40.00";
    // Strict parsing turns a malformed host into an invalid QUrl, which PayPalDonation tests
    // before it calls the shell.
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

void PayPalDonation(FormServices& services, const DonationSettings& settings)
{
    Shell* shell = services.platform.shell;
    const QUrl url = donationUrl(settings);
    if (shell && url.isValid() && shell->openUrl(url))
        services.status.SetStat(
            QStringLiteral("Sent Quorvex(c) user to PayPal donations page"), StatusKind::Info);
    else
        services.status.SetStat(
            QStringLiteral("Could not launch browser to the PayPal donations page"),
            StatusKind::Error);
}

} // namespace quorvex
