#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Quorvex with CPack from the build in build/ (or
# $QUORVEX_BUILD_DIR) and prints its path. Extra arguments go to the configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEX_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$@" >&2
out="$build/package"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >&2)
ls "$out"/quorvex_*.deb
