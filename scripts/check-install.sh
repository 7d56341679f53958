#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a built tree into a temporary prefix and checks what a desktop needs of it: the
# program runs from there, the desktop entry and the AppStream metadata pass their
# validators, the icons are in the hicolor theme and the man page renders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEX_BUILD_DIR:-$root/build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
id=org.quorvex.Quorvex

cmake --install "$build" --prefix "$prefix" >/dev/null
"$prefix/bin/quorvex" --version | grep -q '^Quorvex '
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$prefix/share/metainfo/$id.metainfo.xml"
for icon in scalable/apps/$id.svg {16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
  [[ -s $prefix/share/icons/hicolor/$icon ]] || { echo "missing icon $icon" >&2; exit 1; }
done
# Each PNG is as large as the folder it lies in says.
for png in "$prefix"/share/icons/hicolor/*x*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "${size/x/ x }," || { echo "$png is not $size" >&2; exit 1; }
done
page=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/quorvex.1.gz" 2>&1)
grep -q -- '--user-data' <<<"$page"
if grep -q 'warning' <<<"$page"; then echo "$page" >&2; exit 1; fi
echo "install check passed"
