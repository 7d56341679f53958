// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lending/LoanCalendarCommand.h"

#include "core/app/AppContext.h"
#include "core/app/SaveFolders.h"
#include "core/lending/LoanCalendar.h"
#include "gui/platform/Requesters.h"
#include "gui/platform/WrittenFile.h"
#include "gui/windows/FormServices.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Asks for a file, writes the open loans to it as a calendar and reports the outcome in the status
// display. Each step depends on the one before, and a failure or a cancelled dialog ends the
// command early.
void ExportLoansAsCalendar(FormServices& services)
{
    AppContext& context = services.context;
    Requesters* requesters = services.platform.requesters;
    if (!requesters)
        return;
    // One key for reading and remembering the folder; with two, the remembered folder would not be
    // offered next time.
    const QString kind = u"calendar"_s;
    const QString path = requesters->saveFile(services.mainWindow, u"Export loans as calendar"_s,
        saveFolderFor(context.paths, kind) + u"/Loans.ics"_s,
        u"iCalendar (*.ics)|*.ics;*.ical|All files (*.*)|*.*"_s);
    if (path.isEmpty())
        return;
    const LoanCalendarResult result
        = exportLoanCalendar(context.db, path, QDateTime::currentDateTimeUtc());
    if (!result.ok) {
        services.status.SetStat(
            u"The loans could not be exported: "_s + result.error, StatusKind::Error);
        return;
    }
    // Reached only after a successful export, so a folder that could not be written is not
    // remembered.
    rememberSaveFolder(context.paths, kind, path);
    announceWrittenFile(
        services.status, services.platform.shell, loanCalendarSummary(result, path), path);
}

} // namespace quorvex
