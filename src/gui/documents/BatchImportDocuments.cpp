// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/documents/BatchImportDocuments.h"

#include "core/app/AppContext.h"
#include "core/documents/BatchImport.h"
#include "gui/platform/Requesters.h"
#include "gui/windows/FormServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The skipped copies a summary window lists at most; the count says how many there were.
constexpr int ListedCopies = 200;

} // namespace

void BatchImportDocuments(FormServices& services)
{
    AppContext& context = services.context;
    Requesters* requesters = services.platform.requesters;
    if (!requesters)
        return;
    const QString root = requesters->chooseFolder(
        services.mainWindow, u"Directory to scan"_s, context.prefs.baseDocumentDir);
    if (root.isEmpty())
        return;

    QProgressDialog progress(services.mainWindow);
    progress.setObjectName(u"batchImportProgress"_s);
    progress.setWindowTitle(u"Batch import documents"_s);
    progress.setCancelButtonText(u"Cancel"_s);
    progress.setRange(0, 0);
    progress.setMinimumDuration(0);
    progress.setMinimumWidth(460);
    // Nothing else may write while the one transaction of the import is open.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setLabelText(u"Scanning "_s + root);
    progress.show();

    BatchImport batch(context.db, context.prefs, context.today);
    batch.exclude(context.paths.programDir);
    batch.exclude(QFileInfo(context.db.path()).absolutePath());
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    batch.progress = [&](int count, const QString& folder) {
        // Repaint and take the user's clicks a few times a second, not after every file.
        if (sinceRepaint.elapsed() >= 50) {
            sinceRepaint.restart();
            progress.setLabelText(u"%1 files\n%2"_s.arg(count).arg(folder));
            services.status.SetStat(QString::number(count), StatusKind::Count);
            QApplication::processEvents();
        }
        return !progress.wasCanceled();
    };
    batch.message = [&](const StatusMessage& message) { services.status.show(message); };
    const BatchImportSummary summary = batch.run(root);
    progress.close();

    // What was stored shows in the documents' list at once; the count is the list's again.
    services.list.rowsChanged(tableInfo(TableId::Documents));
    const bool failed = !summary.committed || summary.errors > 0;
    services.status.SetStat(summary.line(), failed ? StatusKind::Error : StatusKind::Info);
    if (!summary.copyList.isEmpty() && services.platform.messages) {
        QStringList listed = summary.copyList.mid(0, ListedCopies);
        if (summary.copyList.size() > ListedCopies)
            listed << u"… and %1 more"_s.arg(summary.copyList.size() - ListedCopies);
        services.platform.messages->information(services.mainWindow, u"Batch import documents"_s,
            summary.line()
                + u"\n\nCopies skipped (their first 50 000 bytes match a stored "
                  "document):\n"_s
                + listed.join(u'\n'));
    }
}

} // namespace quorvex
