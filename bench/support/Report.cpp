// SPDX-License-Identifier: GPL-3.0-or-later
#include "Report.h"

#include <cstdarg>
#include <cstdio>

namespace quorvex::bench {

void reportRow(const std::string& what, const std::string& figure, const std::string& goal,
    std::optional<bool> met)
{
    const char* verdict = !met ? "-" : *met ? "met" : "missed";
    // The marker lets scripts/bench.sh pick the rows out of each benchmark's own output.
    std::printf(
        "TABLE | %s | %s | %s | %s |\n", what.c_str(), figure.c_str(), goal.c_str(), verdict);
    std::fflush(stdout);
}

std::string format(const char* pattern, ...)
{
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

} // namespace quorvex::bench
