// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

// Keeps Qt's messages that tell a user nothing ("XDG_RUNTIME_DIR not set") off the terminal
// for the whole run; every other message goes where it went before.
void InstallQtMessageFilter();

// Held while QApplication connects to the window system. A window system that cannot be
// reached then ends the program with one line on standard error and exit status 1, instead
// of Qt's plugin listing and an abort the fault handler would report. Qt's other messages
// of that moment are shown once the connection stands.
class WindowSystemStart final
{
public:
    WindowSystemStart();
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};

// The line printed when no display can be opened.
const char* NoDisplayMessage();

} // namespace quorvex
