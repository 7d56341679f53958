// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

// Where ErrorHandler shows its report.
enum class FaultReportTarget
{
    Window, // a message box shown by a fresh process of this program
    Terminal // standard error (command-line use: there may be no screen)
};

// Installs ErrorHandler for invalid memory accesses, arithmetic faults, illegal
// instructions and aborts. Called first thing at start-up.
void InstallFaultHandler(FaultReportTarget target);

// The switch the handler starts the report viewer with.
inline constexpr char FaultReportSwitch[] = "--fault-report";

// `quorvex --fault-report TEXT`: shows the report (TEXT, or the contents of the file TEXT
// names) in a message box titled "OnError example". With QUORVEX_FAULT_REPORT_TO_STDOUT
// set, prints it unchanged instead (for tests). Returns the exit status.
int RunFaultReportViewer(int& argc, char** argv, const QString& reportOrFile);

// The hidden `--crash-for-test segv|fpe|abort`: commits that fault, to test the handler.
// Returns only for an unknown kind.
void CrashForTest(const QString& kind);

} // namespace quorvex
