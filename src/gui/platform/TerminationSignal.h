// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quorvex {

// What SIGTERM does: the event loop ends at once, whatever window is open, so the caller runs
// the exit steps. No window is asked whether it may close (nobody may be there to answer a
// form's question about its changes, which are dropped): a message box running a loop of
// its own is closed as if answered, and one shown before the event loop ran is closed too.
void EndTheRun();

// Turns SIGTERM (a `kill`, the session ending) into a call on the event loop, so the program
// ends through its exit steps as it does with Alt+X. The signal handler only writes a byte
// into a pipe; a notifier reads it on the GUI thread and calls `onTerminate`. A second
// SIGTERM ends the process at once, for a program that no longer answers.
class TerminationSignal final
{
public:
    explicit TerminationSignal(std::function<void()> onTerminate);
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    // True once the signal has been taken from the pipe: an exit asked for before the event
    // loop ran (quit() does nothing then), so the caller skips the loop.
    bool received() const { return m_received; }

private:
    std::function<void()> m_onTerminate;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_received = false;
};

} // namespace quorvex
