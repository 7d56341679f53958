#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quorvex in Debug with AddressSanitizer and UndefinedBehaviorSanitizer into its own
# folder (build-asan/, or $QUORVEX_ASAN_BUILD_DIR) and runs every test there. Any sanitizer
# finding ends the test program with a failure. Extra arguments go to ctest.
# Packages are installed by scripts/test.sh, which CI runs first. The desktop window tests
# (Xvfb and openbox) run in the release build only: the X libraries are not built for the
# sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEX_ASAN_BUILD_DIR:-$root/build-asan}

# The first finding of either sanitizer ends the program, with the stack where it happened.
# LeakSanitizer stays on: memory Qt keeps until the process ends (fonts, the platform plugin,
# caches) is still reachable through its globals and is not reported, so no suppression
# file is needed and a leak of ours fails the test that made it.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The libraries are shared here: each of the test programs would otherwise carry its own
# copy of them, with their debug information, several gigabytes in all.
# The test programs run while building (gtest_discover_tests lists their tests), so the
# options above are already set for the build.
QUORVEX_BUILD_DIR="$build" QUORVEX_BUILD_TYPE=Debug "$root/scripts/build.sh" \
  -DQUORVEX_SANITIZE=ON -DQUORVEX_SHARED_LIBRARIES=ON -DQUORVEX_BUILD_TESTS=ON -DQUORVEX_DESKTOP_TESTS=OFF -DQUORVEX_BUILD_BENCH=OFF -DQUORVEX_BUILD_FUZZ=OFF
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
