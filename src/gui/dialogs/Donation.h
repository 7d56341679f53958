// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace quorvex {

struct FormServices;

// Where the donation page is: the payment service's host, the recipient account and the
// item code.
struct DonationSettings
{
    QString host = QStringLiteral("https://www.paypal.com");
    QString account = QStringLiteral("donations@quorvex.org");
    QString itemCode = QStringLiteral("Quorvex-1.11.0");
};

// The donation page: host + "/xclick/business=" + account + "&item_name=" + item code +
// the fixed rest. Account and item code are percent-encoded, so neither can add or change
// a parameter.
QUrl donationUrl(const DonationSettings& settings = {});

// Opens the donation page in the web browser and says in the status bar whether that worked.
void PayPalDonation(FormServices& services, const DonationSettings& settings = {});

} // namespace quorvex
