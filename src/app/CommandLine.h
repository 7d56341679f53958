// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quorvex {

// What the command line asks for. New subcommands add a Mode and a branch in parseCommandLine.
struct CommandLine
{
    enum class Mode
    {
        RunWindow,
        Help,
        Version,
        Error
    };
    Mode mode = Mode::RunWindow;
    QString error; // for Mode::Error: what was wrong
    QStringList rest; // arguments after the mode, for subcommands

    // The exit status and the text to print when the program ends without a window.
    static QString usage(const QString& program);
    static QString version();
};

// Reads the arguments after the program name. Options Qt itself understands (-platform,
// -style ...) are removed by QApplication before this is called.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace quorvex
