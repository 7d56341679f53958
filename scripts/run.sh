#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts Quorvex. Its data folder (database, preferences,
# pictures, dumps) is $QUORVEX_DATA, by default ~/Quorvex, never inside the checkout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
QUORVEX_BUILD_TARGET=quorvex "$root/scripts/build.sh"
data=${QUORVEX_DATA:-$HOME/Quorvex}
exec "${QUORVEX_BUILD_DIR:-$root/build}/src/app/quorvex" --data "$data" "$@"
