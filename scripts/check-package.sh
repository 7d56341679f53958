#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package (the argument, or the one scripts/package.sh left in the
# build folder): unpacked into a clean folder, the program there answers --version and dumps
# a database; its dependencies came from dpkg-shlibdeps; it carries its licence; lintian finds
# no errors, warnings or hardening tags.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEX_BUILD_DIR:-$root/build}
deb=${1:-$(ls "$build"/package/quorvex_*.deb)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' \
  || { echo "the package's dependencies lack the Qt libraries" >&2; exit 1; }
dpkg -x "$deb" "$work/root"
program=$work/root/usr/bin/quorvex
"$program" --version | grep -q '^Quorvex '

data=$work/data
mkdir -p "$data/Database"
sqlite3 "$data/Database/Yalvorn Quorvex v1.11.0.yvn" \
  "CREATE TABLE books(title TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT);
   INSERT INTO books(title) VALUES('Dune');"
"$program" --data "$data" dump --format text books
grep -q 'Dune' "$data/Temporary/books_Export.Csv"

# The licence travels with the program.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quorvex/copyright \
  | grep -q '^License: GPL-3.0-or-later$' || { echo "the copyright file lacks the licence" >&2; exit 1; }

# Errors and warnings fail the check, and so do the hardening tags (given as information);
# the rest is shown for the record.
status=0
report=$(lintian -EvIL +pedantic --fail-on error,warning --tag-display-limit 0 "$deb") || status=$?
echo "$report"
((status == 0)) || exit "$status"
if grep -q 'hardening-' <<<"$report"; then echo "the program is built without hardening" >&2; exit 1; fi
echo "package check passed"
