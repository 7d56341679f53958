// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace quorvex {

// One command for scripts and cron: what `--help`, the usage errors and the dispatch share.
struct ScriptCommand
{
    const char* name;
    const char* arguments; // the synopsis after the name, empty when it takes none
    const char* summary; // one line for --help
    bool exclusive; // refused while a window or another command uses the data folder
    int (*run)(const QStringList& arguments); // the exit status: 0 only on success
    bool paints = false; // lays out pages: runs with fonts, on no display
};

// Every command the program accepts, in the order --help lists them.
std::span<const ScriptCommand> ScriptCommands();

const ScriptCommand* FindScriptCommand(const QString& name);

// "name arguments", as --help, the man page and the README write it.
QString CommandSynopsis(const ScriptCommand& command);

// The commands section of --help, with the closing line on the exclusive ones.
QString ScriptCommandHelp();

// Prints "quorvex: <text>" and the command's synopsis on standard error; returns 2, the exit
// status of a mistake in the arguments.
int CommandUsageError(const char* name, const QString& text);

} // namespace quorvex
