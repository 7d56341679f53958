#!/usr/bin/env bash
# Fuzzes the RTF reader; the same as scripts/fuzz.sh rtf_reader [seconds].
exec "$(dirname "$0")/fuzz.sh" rtf_reader "${1:-120}"
