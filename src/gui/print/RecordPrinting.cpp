// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/RecordPrinting.h"

#include "gui/print/PageCursor.h"
#include "gui/print/RecordPainter.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Wraps a record as a callable that the preview and PDF dialogs are given to paint it. The closure
// owns its record, so it does not depend on the caller's, and each run makes its own cursor. It
// ignores progress, so it cannot be stopped and returns true.
Printout recordPrintout(PrintedRecord record)
{
    return [record = std::move(record)](
               QPainter& painter, QPagedPaintDevice& device, const PrintProgress&) {
        PageCursor cursor(painter, PageTarget::of(device), record.title);
        paintRecord(cursor, record);
        cursor.finish();
        return true;
    };
}

void printRecordCard(QWidget* parent, const PrintedRecord& record)
{
    showPrintPreview(parent, record.title, recordPrintout(record));
}

void saveRecordCardAsPdf(FormServices& services, QWidget* parent, const PrintedRecord& record)
{
    savePrintoutAsPdf(
        services, parent, record.title, pdfFileName(record.title), recordPrintout(record));
}

} // namespace quorvex
