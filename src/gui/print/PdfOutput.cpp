// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PdfOutput.h"

#include "core/print/PaperSize.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Sends a printout to a PDF through QSaveFile, which replaces the target only on commit, and sets
// up printers with the same paper and margins. In writePdf() the painter's answer decides between
// committing and discarding.
const QMarginsF PageMargins(15, 15, 15, 15); // millimetres

PdfOutcome failed(const QString& path, const QString& reason)
{
    return {PdfOutcome::Result::Failed,
        u"The PDF could not be written to %1: %2"_s.arg(QDir::toNativeSeparators(path), reason)};
}

} // namespace

PdfOutcome writePdf(const QString& path, const QString& title, const PagePainter& paint)
{
    // Checked first so that the user reads a plain reason instead of a system error.
    if (QFileInfo(path).isDir())
        return failed(path, u"it is a folder"_s);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(path, file.errorString());
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(u"Quorvex"_s);
    writer.setResolution(300);
    writer.setPageSize(paperSizeFor());
    writer.setPageMargins(PageMargins, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer)) {
        file.cancelWriting();
        return failed(path, u"the page could not be painted"_s);
    }
    const bool whole = paint(painter, writer);
    // Ending the painter makes the PDF writer put out the closing parts of the document, so it
    // must come before the commit, or the file would be incomplete.
    painter.end();
    if (!whole) {
        file.cancelWriting();
        file.commit(); // removes the unfinished file
        return {PdfOutcome::Result::Cancelled, {}};
    }
    if (!file.commit())
        return failed(path, file.errorString());
    return {PdfOutcome::Result::Written, {}};
}

// Leaves the resolution as the caller chose it, whereas the PDF is fixed at 300 dots per inch, so
// printouts have to measure in the device's own units.
void preparePrinter(QPrinter& printer, const QString& title)
{
    printer.setDocName(title);
    printer.setCreator(u"Quorvex"_s);
    printer.setPageSize(paperSizeFor());
    printer.setPageMargins(PageMargins, QPageLayout::Millimeter);
}

} // namespace quorvex
