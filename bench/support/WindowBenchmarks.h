// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex::bench {

// The main of a benchmark program that opens windows: runs the benchmarks its command line
// names inside an application on the offscreen platform.
int runWindowBenchmarks(int argc, char** argv);

} // namespace quorvex::bench
