#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file names its licence in its first lines; prints each file that does not.
# Run from the source root of a git checkout.
status=0
# Without git, or outside a checkout, the list would be empty and the check would pass on nothing.
files=$(git ls-files '*.cpp' '*.h' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' '*.sh' '*.py' 'Makefile' '*.1' '.ci/run') &&
  [ -n "$files" ] || { echo "git lists no sources" >&2; exit 1; }
for file in $files; do
  case "$file" in tests/data/*|tests/fuzz/corpus/*|examples/*) continue ;; esac
  [ -f "$file" ] || continue
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || { echo "$file: no SPDX-License-Identifier line"; status=1; }
done
exit $status
