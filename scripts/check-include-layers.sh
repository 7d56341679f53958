#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a quoted include of the program's own headers does not name its layer
# (core/…, gui/…, app/…) or reaches up a layer: core includes only core, gui core and gui.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
report() {
  echo "$1" >&2
  status=1
}
while IFS= read -r -d '' file; do
  case "$file" in
    src/core/*) allowed='core' ;;
    src/gui/*) allowed='core|gui' ;;
    *) allowed='core|gui|app' ;;
  esac
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    if [[ ! -e "src/$header" ]]; then
      report "$file: \"$header\" does not name its layer"
    elif [[ ! "$header" =~ ^($allowed)/ ]]; then
      report "$file: \"$header\" is above its layer"
    fi
  done < <(grep -E '^\s*#\s*include\s+"' "$file" || true)
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
exit "$status"
