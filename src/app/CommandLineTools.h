// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace quorvex {

// True when the arguments name one of the commands for scripts (CommandTable.h), the fault
// report viewer or the hidden crash test: commands that never open the main window.
bool IsCommandLineTool(int argc, char** argv);

// Runs such a command in the program directory (the working directory) and returns its exit
// status: 0 only on success. Messages go to standard output, failures to standard error.
// Returns nothing when the arguments ask for the main window.
std::optional<int> RunCommandLineTool(int& argc, char** argv);

} // namespace quorvex
