#pragma once

#include <string>

namespace quorvex::bench {

// One row of the summary table that scripts/bench.sh prints after all benchmarks: what was
// measured, the figure of this run and the goal it is held to ("-" when only reported).
void reportRow(const std::string& what, const std::string& figure, const std::string& goal);

// printf-style text for a figure.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace quorvex::bench
