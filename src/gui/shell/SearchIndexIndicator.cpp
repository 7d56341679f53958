// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/SearchIndexIndicator.h"

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {
// Shows the progress of one index build in a status label. A start call starts the timer, progress
// calls turn the counts into a percentage, and the end call invalidates the timer and hides the
// label. The timer thus also marks a running build, and progress reported outside one is dropped.
constexpr qint64 ShowAfterMs = 1000;
} // namespace

SearchIndexIndicator::SearchIndexIndicator(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(u"searchIndexIndicator"_s);
    setToolTip(u"Quorvex is preparing the index that makes text searches fast. Until it is "
               "ready, searches read the whole table: they find the same records, only more "
               "slowly. You can go on working meanwhile."_s);
    setContentsMargins(4, 0, 4, 0);
    hide();
}

void SearchIndexIndicator::buildStarted()
{
    m_since.start();
    hide();
}

void SearchIndexIndicator::rebuildStarted()
{
    m_since.start();
    setText(u"The search index is built again; searches read the tables meanwhile"_s);
    show();
}

void SearchIndexIndicator::showProgress(qint64 done, qint64 total)
{
    // A hidden label waits for a full second; one that rebuildStarted has shown is updated at
    // once.
    if (!m_since.isValid() || (m_since.elapsed() < ShowAfterMs && isHidden()))
        return;
    // A total of 0 gives 0 instead of a division by zero; 50 of 200 gives 5000 / 200 = 25.
    const int percent = total > 0 ? int(done * 100 / total) : 0;
    setText(u"Preparing the search index: %1 %"_s.arg(percent));
    show();
}

void SearchIndexIndicator::buildEnded()
{
    m_since.invalidate();
    hide();
}

} // namespace quorvex
