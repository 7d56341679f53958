// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

struct FormServices;

// BatchImportDocuments (Ctrl+B): asks for a folder and imports its tree in one transaction,
// with a progress window whose Cancel keeps what was stored so far.
void BatchImportDocuments(FormServices& services);

} // namespace quorvex
