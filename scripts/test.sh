#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# The benchmarks are built too (not run), so that they never fall behind the code they time.
"$root/scripts/build.sh" -DQUORVEX_BUILD_TESTS=ON -DQUORVEX_BUILD_BENCH=ON
cd "${QUORVEX_BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
