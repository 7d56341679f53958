#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the program's source files (C++, CMake, shell, Python) whose first lines do not name
# their licence with an SPDX line; fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
missing=0
while IFS= read -r -d '' file; do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "no licence line: $file" >&2
    missing=1
  fi
done < <(find src tests bench fuzz scripts cmake .ci -path tests/data -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' -o -name '*.cmake' \
  -o -name CMakeLists.txt -o -name run \) -print0 2>/dev/null; printf '%s\0' CMakeLists.txt)
exit "$missing"
