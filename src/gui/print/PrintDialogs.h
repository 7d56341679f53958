// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/print/PdfOutput.h"
#include "gui/print/PrintProgress.h"

#include <QString>
#include <functional>

class QWidget;

namespace quorvex {

struct FormServices;

// Paints a printout on a device, telling `progress` how far it got; false when stopped.
using Printout = std::function<bool(QPainter&, QPagedPaintDevice&, const PrintProgress&)>;

// Shows the print preview of a printout; printing from it goes to the printer chosen there.
void showPrintPreview(QWidget* parent, const QString& title, const Printout& printout);

// Asks where to save a printout as a PDF (proposing `fileName` in the temporary folder) and
// writes it with a progress dialog whose Cancel stops it; the outcome goes to the status bar.
// The dialogs belong to `parent`.
void savePrintoutAsPdf(FormServices& services, QWidget* parent, const QString& title,
    const QString& fileName, const Printout& printout);

} // namespace quorvex
