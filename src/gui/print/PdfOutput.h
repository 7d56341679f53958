// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace quorvex {

// Paints a printout on a device; false when it was stopped before the end.
using PagePainter = std::function<bool(QPainter& painter, QPagedPaintDevice& device)>;

struct PdfOutcome
{
    enum class Result
    {
        Written,
        Cancelled,
        Failed
    };
    Result result = Result::Failed;
    QString error; // for Failed: what went wrong, for the user

    bool written() const { return result == Result::Written; }
};

// Writes a PDF on the paper of the user's locale. It is written beside `path` under another
// name and takes that name only when it is whole: a failed or cancelled PDF leaves nothing
// behind, and a file already there stays as it was.
PdfOutcome writePdf(const QString& path, const QString& title, const PagePainter& paint);

// Sets a printer to the paper of the user's locale and the printouts' margins.
void preparePrinter(QPrinter& printer, const QString& title);

} // namespace quorvex
