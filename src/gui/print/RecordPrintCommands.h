// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

class MainWindow;

// Files, "Print record..." and "Save record as PDF...": the highlighted row's record as its
// form's card, as stored.
void PrintHighlightedRecord(MainWindow& main);
void SaveHighlightedRecordAsPdf(MainWindow& main);

} // namespace quorvex
