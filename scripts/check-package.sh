#!/usr/bin/env bash
# Checks a built Debian package (the argument, or the one scripts/package.sh left in the
# build folder): unpacked into a clean folder, the program there answers --version and dumps
# a database; its dependencies came from dpkg-shlibdeps; lintian finds no errors.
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

# Errors fail the check; warnings are shown for the record.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package check passed"
