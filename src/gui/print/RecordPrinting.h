// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintedRecord.h"
#include "gui/print/PrintDialogs.h"

class QWidget;

namespace quorvex {

struct FormServices;

// A record card: the record on pages of its own, its title at the foot of each.
Printout recordPrintout(PrintedRecord record);

// "Print record...": the print preview of a record card.
void printRecordCard(QWidget* parent, const PrintedRecord& record);
// "Save record as PDF...": the card written to a PDF file, named after the record.
void saveRecordCardAsPdf(FormServices& services, QWidget* parent, const PrintedRecord& record);

} // namespace quorvex
