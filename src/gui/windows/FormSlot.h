// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

class AppWindow;
struct FormServices;

// The shown window holding the form slot: the open record form or tool window; nullptr when
// there is none.
AppWindow* openFormWindow();

// For a command refused because a form is open: brings that form to the front (out of the
// task bar when minimised) and says so in the status bar.
void showOpenForm(FormServices& services);

// Closes the open form as the user would, asking about unsaved changes; true when no form is
// open any more.
bool closeOpenForm();

} // namespace quorvex
