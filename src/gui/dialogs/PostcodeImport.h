#pragma once

namespace quorvex {

struct FormServices;

// ImportPostCodes: asks for a postcode file and replaces the whole postcode list with it,
// showing the progress in the status bar. True when the list was replaced; on any failure the
// old list stays and the status bar says why.
bool ImportPostCodes(FormServices& services);

} // namespace quorvex
