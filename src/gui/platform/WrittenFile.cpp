// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/WrittenFile.h"

#include "core/status/StatusMessage.h"
#include "gui/platform/Platform.h"

#include <QFileInfo>
#include <QUrl>

namespace quorvex {

using namespace Qt::StringLiterals;

// Shows a message about a written file and attaches an action that opens its folder through the
// Shell. The message goes first, because the offer stands beside the one already shown; without a
// Shell only the message appears.
void announceWrittenFile(StatusSink& status, Shell* shell, const QString& text, const QString& file)
{
    status.SetStat(text, StatusKind::Info);
    offerOpenFolder(status, shell, file);
}

void offerOpenFolder(StatusSink& status, Shell* shell, const QString& file)
{
    if (!shell)
        return;
    const QFileInfo info(file);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // The action runs later and holds `status` by reference and `shell` as a bare pointer, so both
    // must outlive the offer; the folder is copied.
    status.offerAction(u"Open folder"_s, [&status, shell, folder] {
        if (!shell->openUrl(QUrl::fromLocalFile(folder)))
            status.SetStat(
                u"The folder %1 could not be opened: "_s.arg(folder) + noProgramOpens(u"folders"_s),
                StatusKind::Error);
    });
}

} // namespace quorvex
