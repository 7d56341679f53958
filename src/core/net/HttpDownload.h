// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <atomic>

namespace quorvex {

// How long and how much one download may take.
struct DownloadLimits
{
    int connectTimeoutMs = 10'000;
    int totalTimeoutMs = 30'000;
    qint64 maxBytes = 4 * 1024 * 1024;
};

struct DownloadOutcome
{
    bool ok = false;
    bool cancelled = false;
    long httpStatus = 0;
    QByteArray body;
    QString error; // why it failed, in the user's words
};

// Fetches one http or https address (redirects followed, only to http or https) into memory.
// An HTTP error status, a body over the size cap, a timeout or `cancel` becoming true is a
// failed download. Blocks the calling thread: run it off the GUI thread.
DownloadOutcome httpDownload(
    const QUrl& url, const DownloadLimits& limits, const std::atomic<bool>* cancel = nullptr);

} // namespace quorvex
