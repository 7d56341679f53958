#include "CommandLine.h"
#include "CommandLineTools.h"
#include "FaultHandler.h"
#include "TerminationSignal.h"
#include "app/AppContext.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/ToolWindows.h"
#include "forms/CollectionForms.h"
#include "platform/DesktopPlatform.h"
#include "platform/Requesters.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

// Answers --help and --version before any window system is touched.
int runWithoutWindow(const quorvex::CommandLine& command, const char* program)
{
    using Mode = quorvex::CommandLine::Mode;
    const QString name = QFileInfo(QString::fromLocal8Bit(program)).fileName();
    switch (command.mode) {
    case Mode::Help:
        std::fputs(quorvex::CommandLine::usage(name).toLocal8Bit().constData(), stdout);
        return 0;
    case Mode::Version:
        std::fputs(quorvex::CommandLine::version().toLocal8Bit().constData(), stdout);
        return 0;
    case Mode::Error:
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
            name.toLocal8Bit().constData(), command.error.toLocal8Bit().constData(),
            name.toLocal8Bit().constData());
        return 2;
    case Mode::RunWindow:
        break;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    // The fault handler first; commands for scripts report a fault on standard error, and
    // the report viewer does not catch its own faults again.
    const bool tool = quorvex::IsCommandLineTool(argc, argv);
    const bool viewer = argc > 1 && std::strcmp(argv[1], quorvex::FaultReportSwitch) == 0;
    if (!viewer)
        quorvex::InstallFaultHandler(tool && std::strcmp(argv[1], "--crash-for-test") != 0
                ? quorvex::FaultReportTarget::Terminal
                : quorvex::FaultReportTarget::Window);
    if (const std::optional<int> status = quorvex::RunCommandLineTool(argc, argv))
        return *status;

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const quorvex::CommandLine command = quorvex::parseCommandLine(arguments);
    if (const int status = runWithoutWindow(command, argv[0]); status >= 0)
        return status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvex"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEX_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // SIGTERM ends the run as the quit command does, so the exit steps still run.
    const quorvex::TerminationSignal termination([] { QApplication::quit(); });

    quorvex::DialogRequesters requesters;
    quorvex::HelpWindowViewer help;
    quorvex::DesktopShell desktopShell;
    quorvex::DesktopMessageBoxes messages;
    const quorvex::Platform platform{&requesters, &help, &desktopShell, &messages};

    quorvex::AppContext context;
    quorvex::ShellHooks hooks;
    quorvex::RegisterToolWindows(hooks.windows);
    quorvex::registerBatteryAndBookForms(hooks.forms);
    quorvex::StartedShell shell = quorvex::RunStartup(context, platform, std::move(hooks));
    QObject::connect(
        shell.window.get(), &quorvex::MainWindow::quitRequested, &app, &QApplication::quit);
    if (!termination.received())
        app.exec();
    quorvex::RunExitSequence(context, *shell.window);
    return 0;
}
