#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a quoted include of the program's own headers does not name its layer
# (core/…, gui/…, app/…) or reaches up a layer: core includes only core, gui core and gui.
# The main window is the shell's own: other windows get their services and the master list's
# interface, so only the shell and the program include it. Inside gui the folders depend one
# way, in the order of `guiRank`; forms reach the shell only through its hooks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
declare -A guiRank=([platform]=0 [widgets]=1 [windows]=2 [notes]=3 [pictures]=3 [print]=4
  [lookups]=5 [forms]=6 [documents]=7 [lending]=7 [dialogs]=7 [shell]=8)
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
  case "$file" in
    src/gui/shell/* | src/app/*) shellOnly='' ;;
    *) shellOnly='gui/shell/MainWindow.h' ;;
  esac
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    if [[ ! -e "src/$header" ]]; then
      report "$file: \"$header\" does not name its layer"
    elif [[ ! "$header" =~ ^($allowed)/ ]]; then
      report "$file: \"$header\" is above its layer"
    elif [[ "$header" == "$shellOnly" ]]; then
      report "$file: \"$header\" belongs to the shell; use FormServices and ListAccess"
    elif [[ "$file" == src/gui/* && "$header" == gui/* ]]; then
      from=${file#src/gui/}
      from=${from%%/*}
      to=${header#gui/}
      to=${to%%/*}
      if [[ -z "${guiRank[$from]+set}" || -z "${guiRank[$to]+set}" ]]; then
        report "$file: gui/$from or gui/$to has no place in the folder order"
      elif ((guiRank[$to] > guiRank[$from])) && [[ "$header" != gui/shell/ShellHooks.h ]]; then
        report "$file: \"$header\" is above gui/$from in the folder order"
      fi
    fi
  done < <(grep -E '^\s*#\s*include\s+"' "$file" || true)
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
exit "$status"
