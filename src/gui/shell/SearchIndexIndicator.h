// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QLabel>

namespace quorvex {

// The status bar's note that the search index is being built, with how far it has come.
// A build that ends within a moment shows nothing.
class SearchIndexIndicator final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchIndexIndicator)

public:
    explicit SearchIndexIndicator(QWidget* parent = nullptr);

    void buildStarted();
    // A build that replaces a side file that failed: said at once, and kept until it ends.
    void rebuildStarted();
    void showProgress(qint64 done, qint64 total);
    void buildEnded();

private:
    QElapsedTimer m_since;
};

} // namespace quorvex
