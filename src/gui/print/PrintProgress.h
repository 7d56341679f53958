// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace quorvex {

// Told now and then how far a printout has got; answers false to stop it.
using PrintProgress = std::function<bool(int done, int total)>;

} // namespace quorvex
