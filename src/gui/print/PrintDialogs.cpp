// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintDialogs.h"

#include "core/app/AppContext.h"
#include "core/app/SaveFolders.h"
#include "gui/platform/Requesters.h"
#include "gui/platform/WrittenFile.h"
#include "gui/windows/FormServices.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace quorvex {

using namespace Qt::StringLiterals;

// Gives a printout its two outlets, a preview dialog and a PDF file, both driven by the same
// painting function. The preview returns at once, because open() does not block, so the printer
// lives on the heap and the printout is copied into the handler, which paints again whenever the
// dialog asks. Saving instead stays in its function until the file is written, cancelled or
// failed, and then reports which.
void showPrintPreview(QWidget* parent, const QString& title, const Printout& printout)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    preparePrinter(*printer, title);
    auto* preview = new QPrintPreviewDialog(printer, parent);
    preview->setObjectName(u"printPreview"_s);
    preview->setWindowTitle(u"Print preview \u2014 "_s + title);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog does not own a printer passed to it. `destroyed` comes after the dialog's own
    // destructor has run, so the printer is no longer in use when it is deleted.
    QObject::connect(preview, &QObject::destroyed, preview, [printer] { delete printer; });
    QObject::connect(
        preview, &QPrintPreviewDialog::paintRequested, preview, [printout](QPrinter* target) {
            QPainter painter(target);
            // The progress function is empty here, so a printout must test it before calling it.
            printout(painter, *target, {});
        });
    preview->resize(900, 700);
    preview->open();
}

void savePrintoutAsPdf(FormServices& services, QWidget* parent, const QString& title,
    const QString& fileName, const Printout& printout)
{
    Requesters* requesters = services.platform.requesters;
    if (!requesters)
        return;
    const QString kind = u"pdf"_s;
    QString path = requesters->saveFile(parent, u"Save as PDF"_s,
        saveFolderFor(services.context.paths, kind) + u'/' + fileName,
        u"PDF documents (*.pdf)|*.pdf"_s);
    if (path.isEmpty())
        return;
    // "List.PDF" stays as it is, while "List" becomes "List.pdf".
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;

    QProgressDialog progress(u"Writing %1\u2026"_s.arg(title), u"Cancel"_s, 0, 100, parent);
    progress.setWindowTitle(u"Save as PDF"_s);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog stays hidden when the work is expected to take less than half a second.
    progress.setMinimumDuration(500);
    const PdfOutcome outcome
        = writePdf(path, title, [&](QPainter& painter, QPagedPaintDevice& device) {
              return printout(painter, device, [&progress](int done, int total) {
                  // A total of 0 would make the range 0 to 0, which Qt shows as a busy indicator,
                  // so the maximum is at least 1. The value is capped in the next line: 12 done of
                  // 10 shows as 10.
                  progress.setMaximum(std::max(1, total));
                  progress.setValue(std::min(done, total));
                  // Painting keeps this thread busy, so waiting events are handled here for a
                  // click on Cancel to count in the answer below.
                  QCoreApplication::processEvents();
                  return !progress.wasCanceled();
              });
          });
    // Takes the progress dialog away before a message about the outcome can appear.
    progress.reset();
    switch (outcome.result) {
    case PdfOutcome::Result::Written:
        // Only a written file changes the remembered folder; a cancelled or failed one leaves the
        // next proposal as it was.
        rememberSaveFolder(services.context.paths, kind, path);
        announceWrittenFile(
            services.status, services.platform.shell, u"%1 saved as %2"_s.arg(title, path), path);
        break;
    case PdfOutcome::Result::Cancelled:
        services.status.SetStat(u"The PDF was not saved"_s, StatusKind::Info);
        break;
    case PdfOutcome::Result::Failed:
        services.status.SetStat(outcome.error, StatusKind::Error);
        if (services.platform.messages)
            services.platform.messages->error(parent, u"Save as PDF"_s, outcome.error);
        break;
    }
}

} // namespace quorvex
