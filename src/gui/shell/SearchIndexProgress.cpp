/*
 * Runs attachSearchIndex with a callback that turns its progress into a percentage on a modal
 * dialog, and passes its result on. The dialog is created by the first callback, so an attach that
 * reports nothing creates none.
 */
#include "shell/SearchIndexProgress.h"

#include "search/SearchIndex.h"

#include <QProgressDialog>
#include <memory>

namespace quorvex {

namespace {
// A build shorter than this shows no window at all.
constexpr int ShowAfterMs = 500;
constexpr int Steps = 100;
} // namespace

bool attachSearchIndexWithProgress(Database& db, QWidget* parent)
{
    std::unique_ptr<QProgressDialog> dialog;
    const auto progress = [&](qint64 done, qint64 total) {
        if (!dialog) {
            dialog = std::make_unique<QProgressDialog>(
                QStringLiteral("Preparing the search index..."), QString(), 0, Steps, parent);
            dialog->setWindowTitle(QStringLiteral("Quorvex"));
            dialog->setWindowModality(Qt::WindowModal);
            dialog->setMinimumDuration(ShowAfterMs);
        }
        // 50 of 200 gives 25; a total of 0 counts as finished.
        dialog->setValue(total > 0 ? int(done * Steps / total) : Steps);
    };
    return attachSearchIndex(db, progress);
}

} // namespace quorvex
