// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex::bench {

// Linux keeps the peak of the resident memory per process and lets the process start it
// again from the present; false where it cannot.
bool restartPeakMemory();

// The peak resident memory in MiB since the process began or the peak was last restarted.
double peakMemoryMiB();

// The memory in MiB the program's allocations hold now, whether or not freed memory went back
// to the system.
double heapInUseMiB();

} // namespace quorvex::bench
