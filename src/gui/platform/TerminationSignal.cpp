// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/TerminationSignal.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quorvex {

namespace {

// The pipe between the handler and the notifier; one per process, like the signal.
int g_pipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void EndTheRun()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    // Not quit(): that asks every window to close first, and a record form that closes only
    // after asking, or later, would keep the program running without its exit steps.
    QCoreApplication::exit(0);
}

TerminationSignal::TerminationSignal(std::function<void()> onTerminate)
    : m_onTerminate(std::move(onTerminate))
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // SIGTERM keeps its default: the process ends without the exit steps
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        char byte;
        while (::read(g_pipe[0], &byte, 1) > 0) { }
        m_received = true;
        if (m_onTerminate)
            m_onTerminate();
    });

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;
    std::signal(SIGTERM, SIG_DFL);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace quorvex
