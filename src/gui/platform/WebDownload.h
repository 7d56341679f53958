// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/net/HttpDownload.h"

#include <QObject>
#include <memory>

namespace quorvex {

// One download run on a worker thread, so the windows stay responsive while it lasts.
// finished() comes on the GUI thread, once; deleting the object (or cancel()) stops the
// transfer and nothing is reported.
class WebDownload final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebDownload)

public:
    WebDownload(const QUrl& url, const DownloadLimits& limits, QObject* parent = nullptr);
    ~WebDownload() override;

    void start();
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void finished(const quorvex::DownloadOutcome& outcome);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    bool m_running = false;
};

} // namespace quorvex
