// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

struct FormServices;

// Tools, "Export loans as calendar…": asks for a file and writes the open loans as an
// iCalendar file, one all-day event on each due date.
void ExportLoansAsCalendar(FormServices& services);

} // namespace quorvex
