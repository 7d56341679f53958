#!/usr/bin/env bash
# Builds and runs every benchmark of bench/; each prints its times and its ratio to the limit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
QUORVEX_BUILD_DIR=${QUORVEX_BUILD_DIR:-$root/build-bench} QUORVEX_BUILD_TYPE=Release \
  "$root/scripts/build.sh" -DQUORVEX_BUILD_BENCH=ON -DQUORVEX_BUILD_TESTS=OFF
build=${QUORVEX_BUILD_DIR:-$root/build-bench}
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
