// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace quorvex::bench {

// One row of the summary table that scripts/bench.sh prints after all benchmarks: what was
// measured, the figure of this run, the goal it is held to ("-" when only reported) and
// whether the figure met it (left out when there is nothing to meet).
void reportRow(const std::string& what, const std::string& figure, const std::string& goal,
    std::optional<bool> met = std::nullopt);

// printf-style text for a figure.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace quorvex::bench
