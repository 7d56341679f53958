// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

// Takes the leading data-folder options out of the arguments, before anything else reads
// them: "--data DIR" (or "--data=DIR") names the data folder, "--user-data" chooses the
// desktop's per-user data folder ($XDG_DATA_HOME/Quorvex, by default
// ~/.local/share/Quorvex). The choice is passed on as QUORVEX_DATA, with the folder made
// absolute, so the paths of every command and of the window follow it. Returns an error text
// for an option without its folder, empty on success.
QString TakeDataFolderOptions(int& argc, char** argv);

// Creates the folder named by QUORVEX_DATA with its parents, by the bytes of its name, so that
// a name that is not UTF-8 makes that very folder. Nothing when no folder is named.
void MakeNamedDataFolder();

} // namespace quorvex
