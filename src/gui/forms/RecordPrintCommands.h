// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

struct FormServices;

// Files, "Print record..." and "Save record as PDF...": the highlighted row's record as its
// form's card, as stored.
void PrintHighlightedRecord(FormServices& services);
void SaveHighlightedRecordAsPdf(FormServices& services);

} // namespace quorvex
