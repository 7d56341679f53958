// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

struct WindowOpeners;

// Plugs the setup, dump, quick keys, about and donation commands, the vCard commands and
// the lending commands (loan, due list, calendar) into the main window.
void RegisterToolWindows(WindowOpeners& openers);

} // namespace quorvex
