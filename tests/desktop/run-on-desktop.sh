#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one window test program on a desktop of its own: a new X server (Xvfb) with the
# openbox window manager, the screen size from $DESKTOP_SCREEN (default 1280x1024).
# Usage: run-on-desktop.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
screen=${DESKTOP_SCREEN:-1280x1024}
runtime=$(mktemp -d)
cleanup() {
  [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
  [[ -n ${server:-} ]] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe once it accepts clients.
# OPENBOX_DEBUG="--debug-focus" and OPENBOX_LOG=FILE keep openbox's account of its focus
# decisions, to follow a test that fails.
start_desktop() {
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 "${screen}x24" -nolisten tcp +extension XTEST \
    >"$runtime/xvfb.log" 2>&1 &
  server=$!
  read -r -t 30 number <&"$display_fd" || return 1
  export DISPLAY=":$number"
  # openbox with its own settings folder, never the user's.
  export XDG_CONFIG_HOME="$runtime/config" XDG_CACHE_HOME="$runtime/cache"
  openbox --sm-disable ${OPENBOX_DEBUG:-} >"${OPENBOX_LOG:-$runtime/openbox.log}" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  return 1
}

# A server that lost a race for its display number, on a busy machine, is started again.
for attempt in 1 2 3; do
  start_desktop && break
  ((attempt < 3)) || {
    echo "the desktop did not start" >&2
    cat "$runtime/xvfb.log" "${OPENBOX_LOG:-$runtime/openbox.log}" >&2
    exit 1
  }
  kill ${wm:-} ${server:-} 2>/dev/null || true
  wait 2>/dev/null || true
  wm='' server=''
done

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
"$@"
