#!/usr/bin/env bash
# Builds and runs every benchmark of bench/, then prints the table of their figures.
# Arguments are passed to each benchmark; QUORVEX_BENCH_ROWS sets the table size of the
# benchmarks that take one (100000 by default; 1000000 for the large runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${QUORVEX_BUILD_DIR:-$root/build-bench}
QUORVEX_BUILD_DIR=$build QUORVEX_BUILD_TYPE=Release \
  "$root/scripts/build.sh" -DQUORVEX_BUILD_BENCH=ON -DQUORVEX_BUILD_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for b in "$build"/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@" | tee -a "$log"
done
echo
echo "| what | this run | goal | met |"
echo "|---|---|---|---|"
grep '^TABLE ' "$log" | sed 's/^TABLE //'
