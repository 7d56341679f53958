// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

struct FormServices;

// ImportPostCodes: asks for a postcode file and replaces the whole postcode list with it,
// showing the progress in the status bar. The file is read and checked first: one without a
// usable line changes nothing, and one that would shrink the list by more than half is asked
// about. True when the list was replaced; otherwise the old list stays and the status bar
// says why.
bool ImportPostCodes(FormServices& services);

} // namespace quorvex
