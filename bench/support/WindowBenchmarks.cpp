// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowBenchmarks.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace quorvex::bench {

// Chooses the offscreen platform before QApplication is made, which is when Qt reads it, and keeps
// the application alive while the benchmarks run.
int runWindowBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quorvex::bench
