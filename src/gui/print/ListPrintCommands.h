// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

struct FormServices;

// Files, "Print list...": the print preview of the master list as it shows now.
void PrintList(FormServices& services);
// Files, "Save list as PDF...": the same printout written to a PDF file.
void SaveListAsPdf(FormServices& services);

} // namespace quorvex
