// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/CommandTable.h"

namespace quorvex {

// Sorts the arguments after the program name into a mode and supplies the help and version texts.
// The first argument alone decides the mode; parsing prints nothing and ends nothing, so the
// caller must act on the mode and the error text. Both values enter the help through one arg()
// call, so a "%2" inside the program name is not replaced.
QString CommandLine::usage(const QString& program)
{
    return QStringLiteral(
        "Usage: %1 [OPTION]\n"
        "Keeps addresses, batteries, books, documents, gadgets, a home inventory, loans,\n"
        "recipes and shopping in one database in its data folder.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "  --data DIR     use DIR as the data folder (also for the commands below)\n"
        "  --user-data    use the desktop's data folder, $XDG_DATA_HOME/Quorvex\n"
        "                 (~/.local/share/Quorvex); the desktop menu entry starts\n"
        "                 Quorvex this way\n"
        "\n"
        "Commands for scripts and cron (no window opens; exit status 0 only on success):\n"
        "%2"
        "\n"
        "Without options the main window opens. The program keeps its files in the\n"
        "folders Database, System, Pictures, Temporary and Helpfiles of its data folder:\n"
        "the folder named by --data, --user-data or the QUORVEX_DATA environment\n"
        "variable; else the directory it is started in when that already holds a data\n"
        "folder (Database/ with the database); else $XDG_DATA_HOME/Quorvex. The window\n"
        "creates its data folder when it first opens on it; \"--data .\" makes one in\n"
        "the current directory.\n")
        .arg(program, ScriptCommandHelp());
}

QString CommandLine::version()
{
    // QUORVEX_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    return QStringLiteral("Quorvex " QUORVEX_VERSION "\n");
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    // Keeps the default mode, RunWindow, and must come before first(), which needs a non-empty
    // list.
    if (arguments.isEmpty())
        return result;
    const QString& first = arguments.first();
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        result.mode = CommandLine::Mode::Help;
    } else if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        result.mode = CommandLine::Mode::Version;
    } else if (first.startsWith(QLatin1String("--"))) {
        // Tested after the exact names, so "--help" never gets here but "--help=x" does and is
        // refused.
        result.mode = CommandLine::Mode::Error;
        result.error = QStringLiteral("unrecognised option '%1'").arg(first);
    } else if (!first.startsWith(QLatin1Char('-'))) {
        // The commands for scripts are run before this; any other word is a mistake.
        result.mode = CommandLine::Mode::Error;
        // An empty argument has no dash either and ends here as "unknown command ''".
        result.error = QStringLiteral("unknown command '%1'").arg(first);
    } else {
        // Qt's own options (-platform, -style ...) are left to QApplication.
        return result;
    }
    // Reached for Help, Version and Error only: "-h x" leaves "x" in rest, "-h" alone an empty
    // list.
    result.rest = arguments.mid(1);
    return result;
}

} // namespace quorvex
