// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/CommandLineTools.h"
#include "app/DataFolderOption.h"
#include "app/FaultHandler.h"
#include "app/QtMessages.h"
#include "core/app/AppContext.h"
#include "core/app/DataFolderLock.h"
#include "gui/dialogs/HelpWindow.h"
#include "gui/forms/FormRegistry.h"
#include "gui/platform/DesktopPlatform.h"
#include "gui/platform/Requesters.h"
#include "gui/platform/TerminationSignal.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/Startup.h"
#include "gui/shell/ToolWindows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Answers --help and --version before any window system is touched.
int runWithoutWindow(const quorvex::CommandLine& command, const char* program)
{
    using Mode = quorvex::CommandLine::Mode;
    const QString name = QFileInfo(QString::fromLocal8Bit(program)).fileName();
    // The result is an exit status, or -1 when a window is wanted. main goes on only for a
    // negative value, so a mode answered here must return 0 or more.
    switch (command.mode) {
    case Mode::Help:
        std::fputs(quorvex::CommandLine::usage(name).toLocal8Bit().constData(), stdout);
        return 0;
    case Mode::Version:
        std::fputs(quorvex::CommandLine::version().toLocal8Bit().constData(), stdout);
        return 0;
    // A wrong command line prints its message and the usage text on standard error and gives
    // status 2, as a wrong data folder option does in main.
    case Mode::Error:
        std::fprintf(stderr, "%s: %s\n\n%s", name.toLocal8Bit().constData(),
            command.error.toLocal8Bit().constData(),
            quorvex::CommandLine::usage(name).toLocal8Bit().constData());
        return 2;
    case Mode::RunWindow:
        break;
    }
    return -1;
}

void printError(const QString& text)
{
    std::fprintf(stderr, "quorvex: %s\n", text.toLocal8Bit().constData());
}

// One program per data folder: false when another program has it, after saying so.
bool lockDataFolder(
    quorvex::DataFolderLock& lock, const QString& folder, quorvex::MessageBoxes& messages)
{
    // Only HeldByAnother stops the start. When the lock is unavailable the reason goes to standard
    // error and the run continues, so a true result does not prove that the lock is held.
    switch (lock.acquire()) {
    case quorvex::DataFolderLock::Result::Acquired:
        return true;
    case quorvex::DataFolderLock::Result::Unavailable:
        printError(lock.unavailableReason());
        return true;
    case quorvex::DataFolderLock::Result::HeldByAnother:
        break;
    }
    const QString text = quorvex::alreadyRunningMessage();
    printError(text + QStringLiteral(" (") + folder + QLatin1Char(')'));
    messages.error(nullptr, QStringLiteral("Quorvex"), text + QStringLiteral(":\n") + folder);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    quorvex::InstallQtMessageFilter();
    if (const QString error = quorvex::TakeDataFolderOptions(argc, argv); !error.isEmpty()) {
        printError(error);
        return 2;
    }
    // The fault handler first; commands for scripts report a fault on standard error, and
    // the report viewer does not catch its own faults again.
    const bool tool = quorvex::IsCommandLineTool(argc, argv);
    // The count is tested first, because a run without arguments has no argv[1] to compare.
    const bool viewer = argc > 1 && std::strcmp(argv[1], quorvex::FaultReportSwitch) == 0;
    if (!viewer)
        quorvex::InstallFaultHandler(tool && std::strcmp(argv[1], "--crash-for-test") != 0
                ? quorvex::FaultReportTarget::Terminal
                : quorvex::FaultReportTarget::Window);
    // A status ends the run here, before main builds QApplication or takes the folder lock.
    // Without one the arguments are read as an ordinary command line.
    if (const std::optional<int> status = quorvex::RunCommandLineTool(argc, argv))
        return *status;

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const quorvex::CommandLine command = quorvex::parseCommandLine(arguments);
    if (const int status = runWithoutWindow(command, argv[0]); status >= 0)
        return status;

    // Built in place so that it spans just the QApplication constructor; the reset right after
    // ends it before the rest of the start-up.
    std::optional<quorvex::WindowSystemStart> connecting(std::in_place);
    QApplication app(argc, argv);
    connecting.reset();
    QApplication::setApplicationName(QStringLiteral("Quorvex"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
    // Closing the last window does not end the event loop, so the run needs quitRequested or the
    // termination signal to finish.
    QApplication::setQuitOnLastWindowClosed(false);
    // SIGTERM ends the run as the quit command does, so the exit steps still run.
    const quorvex::TerminationSignal termination(quorvex::EndTheRun);

    // The platform holds plain pointers to these four objects. They are declared before the shell
    // and so destroyed after it, which keeps the pointers valid for as long as the shell lives.
    quorvex::DialogRequesters requesters;
    quorvex::HelpWindowViewer help;
    quorvex::DesktopShell desktopShell;
    quorvex::DesktopMessageBoxes messages;
    const quorvex::Platform platform{&requesters, &help, &desktopShell, &messages};

    // A named data folder is made on its first start, as is the desktop's.
    quorvex::MakeNamedDataFolder();
    const quorvex::AppPaths paths = quorvex::AppPaths::forProgramDir();
    // The lock file lies directly in this folder, so the folder must exist before the lock is
    // tried.
    QDir().mkpath(paths.programDir);
    quorvex::DataFolderLock lock(paths.lockFile);
    if (!lockDataFolder(lock, paths.shownProgramDir(), messages))
        return 1;

    quorvex::AppContext context;
    quorvex::ShellHooks hooks;
    quorvex::RegisterToolWindows(hooks.windows);
    quorvex::registerRecordForms(hooks.forms);
    quorvex::StartedShell shell = quorvex::RunStartup(context, platform, std::move(hooks));
    QObject::connect(
        shell.window.get(), &quorvex::MainWindow::quitRequested, &app, &QApplication::quit);
    // A termination signal during start-up arrives before there is an event loop to quit. Entering
    // the loop then would leave the program running, so it goes straight to the exit steps.
    if (!termination.received())
        app.exec();
    // Reached with or without the event loop having run. The window, the context and the data
    // folder lock are all still alive here, since they are locals of main.
    quorvex::RunExitSequence(context, *shell.window);
    return 0;
}
