// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/DamagedDatabase.h"

#include "core/app/AppContext.h"
#include "core/db/BackupRecovery.h"
#include "core/db/QuickCheck.h"
#include "core/db/Schema.h"
#include "gui/platform/Platform.h"

#include <QFileInfo>
#include <QLocale>

namespace quorvex {

using namespace Qt::StringLiterals;

// Checks the database file at the start and, when it is damaged, offers to put the newest good
// backup in its place. A file that passes the check leaves without a message. Nothing is closed or
// replaced until the user has agreed; then the connection is closed, the file replaced and the
// database opened again, in that order.
void CheckStartupDatabase(
    AppContext& context, const QString& file, QWidget* window, MessageBoxes& messages)
{
    const QString finding = quickCheckFinding(file);
    if (finding.isEmpty())
        return;
    // A file that did not open for another reason (no permission ...) was reported already.
    if (!context.db.isOpen() && finding != u"file is not a database"_s
        && finding != u"database disk image is malformed"_s)
        return;
    const QString title = u"The database is damaged"_s;
    const QString damage = file + u" is damaged: "_s + finding + u'.';
    const QString backup = newestGoodBackup(file);
    if (backup.isEmpty()) {
        messages.error(window, title,
            damage
                + u"\n\nNo weekday backup passes its check, so the damaged file stays open. "
                  "Save what can still be read (a dump of the tables) before you change it."_s);
        return;
    }
    // The date shown is when the backup file was last modified.
    const QFileInfo info(backup);
    const QString when = QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    if (!messages.confirm(window, title,
            damage + u"\n\nOpen a copy of the newest good backup, "_s + info.fileName() + u" of "_s
                + when
                + u", instead? The backup stays as it is and the damaged file is kept beside "
                  "it; changes made since that backup are only in the damaged file."_s))
        return;
    // The connection has to let go of the file before another takes its place.
    context.db.close();
    const StatusMessage replaced = replaceWithBackup(file, backup);
    if (replaced.isError())
        messages.error(window, title, replaced.text);
    // Opened again even when the replacement failed, since the connection was closed above and the
    // program would otherwise go on without a database. Both steps can fail, each with its own
    // message.
    const OpenResult reopened = OpenSystemDatabase(context.db, file);
    if (!reopened.ok)
        messages.error(window, reopened.title, reopened.text());
}

} // namespace quorvex
