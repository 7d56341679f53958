#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quorvex needs to build, test and run; only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
  qt6-svg-dev # the scalable icons
  libsqlite3-dev libexpat1-dev libcurl4-openssl-dev
  libicu-dev # the order lists are sorted in (collation and stored sort keys)
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation sqlite3 xdg-utils
  python3-vobject # an independent vCard reader for the export test
  python3-icalendar # an independent iCalendar reader for the loan calendar test
  khard # an independent address book that must list every exported card
  libreoffice-calc-nogui # reads the spreadsheet dump back in its test (soffice --headless)
  poppler-utils # pdftotext and pdfinfo read the printouts back in the tests
  desktop-file-utils appstream lintian dpkg-dev file man-db # install and package checks
  xvfb openbox x11-utils libx11-dev libxtst-dev # the desktop window tests: X server, window manager, XTest
)
[[ ${QUORVEX_WITH_FUZZ:-0} == 1 ]] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=()
((EUID == 0)) || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
