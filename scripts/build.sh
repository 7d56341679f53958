#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Quorvex into build/ (or $QUORVEX_BUILD_DIR); everything, or only the
# target named by $QUORVEX_BUILD_TARGET. Extra arguments go to the configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEX_BUILD_DIR:-$root/build}
# A compiler cache, where the machine has one, makes rebuilds of several checkouts cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${QUORVEX_BUILD_TYPE:-RelWithDebInfo} \
  "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)" ${QUORVEX_BUILD_TARGET:+--target "$QUORVEX_BUILD_TARGET"}
