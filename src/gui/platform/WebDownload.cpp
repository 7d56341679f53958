// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/WebDownload.h"

#include <QThread>

namespace quorvex {

// What the worker and the GUI thread share; it outlives whichever of them ends last.
struct WebDownload::Shared
{
    QUrl url;
    DownloadLimits limits;
    std::atomic<bool> cancel{false};
    DownloadOutcome outcome;
};

WebDownload::WebDownload(const QUrl& url, const DownloadLimits& limits, QObject* parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->url = url;
    m_shared->limits = limits;
}

WebDownload::~WebDownload()
{
    m_shared->cancel = true;
}

void WebDownload::start()
{
    if (m_running)
        return;
    m_running = true;
    std::shared_ptr<Shared> shared = m_shared;
    QThread* worker = QThread::create(
        [shared] { shared->outcome = httpDownload(shared->url, shared->limits, &shared->cancel); });
    // The worker frees itself; a WebDownload deleted meanwhile is simply not told.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, shared] {
        m_running = false;
        if (!shared->cancel)
            emit finished(shared->outcome);
    });
    worker->start();
}

void WebDownload::cancel()
{
    m_shared->cancel = true;
}

} // namespace quorvex
