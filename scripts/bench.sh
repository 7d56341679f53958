#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark of bench/, then prints the table of their figures.
# Arguments are passed to each benchmark; QUORVEX_BENCH_BOOKS sets the number of generated
# books of the benchmarks that take one (100000 by default; 1000000 for the large runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${QUORVEX_BUILD_DIR:-$root/build-bench}
QUORVEX_BUILD_DIR=$build QUORVEX_BUILD_TYPE=Release \
  "$root/scripts/build.sh" -DQUORVEX_BUILD_BENCH=ON -DQUORVEX_BUILD_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# A benchmark that fails (or holds its figures outside their limits) still leaves the table
# of the others; the script fails at the end.
failed=()
for b in "$build"/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@" | tee -a "$log" || failed+=("$(basename "$b")")
done
echo
echo "| what | this run | goal | met |"
echo "|---|---|---|---|"
grep '^TABLE ' "$log" | sed 's/^TABLE //'
if ((${#failed[@]})); then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
