// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

class MainWindow;

// Files, "Print list...": the print preview of the master list as it shows now.
void PrintList(MainWindow& main);
// Files, "Save list as PDF...": the same printout written to a PDF file.
void SaveListAsPdf(MainWindow& main);

} // namespace quorvex
