#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Strips an installed program as Debian's packaging tools do: the symbols, and the compiler's
# version notes that no user needs.
exec strip --remove-section=.comment --remove-section=.note "$@"
