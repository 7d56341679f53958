// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtMessages.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quorvex {

namespace {

// Stands between Qt and the message handler that was there before. While a WindowSystemStart
// object lives, starting is set and filterMessage collects messages in heldBack; the destructor
// passes them on in their order. A fatal message during that time ends the process.
QtMessageHandler previousHandler = nullptr;
bool installed = false;
bool starting = false;
QList<std::pair<QtMsgType, QString>> heldBack;

void forward(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("XDG_RUNTIME_DIR not set")))
        return;
    if (starting) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", NoDisplayMessage());
            std::fflush(stderr);
            // Returning from a fatal message would let Qt abort; _Exit leaves at once, without
            // running destructors or exit handlers.
            std::_Exit(1);
        }
        heldBack.append({type, message});
        return;
    }
    forward(type, context, message);
}

} // namespace

const char* NoDisplayMessage()
{
    return "quorvex: cannot open a display; set DISPLAY or use the command-line tools, see "
           "--help";
}

void InstallQtMessageFilter()
{
    // A second installation would make filterMessage its own previousHandler, and forward would
    // then call it without end.
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(filterMessage);
}

WindowSystemStart::WindowSystemStart()
{
    InstallQtMessageFilter();
    starting = true;
}

WindowSystemStart::~WindowSystemStart()
{
    starting = false;
    // Only type and text were kept, so the messages go on with an empty context.
    for (const auto& [type, message] : std::exchange(heldBack, {}))
        forward(type, QMessageLogContext(), message);
}

} // namespace quorvex
