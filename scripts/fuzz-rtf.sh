#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the RTF reader; the same as scripts/fuzz.sh rtf_reader [seconds].
exec "$(dirname "$0")/fuzz.sh" rtf_reader "${1:-120}"
