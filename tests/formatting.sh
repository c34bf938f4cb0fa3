#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source keeps the tree's one style (.clang-format); prints what clang-format would
# change and fails on any. Run from the source root of a git checkout.
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed" >&2; exit 1; }
# Without git, or outside a checkout, the list would be empty and the check would pass on nothing.
files=$(git ls-files '*.cpp' '*.h') || { echo "git cannot list the sources" >&2; exit 1; }
files=$(printf '%s\n' "$files" | grep -v '^tests/fuzz/corpus/') || { echo "no C++ sources listed" >&2; exit 1; }
printf '%s\n' "$files" | xargs clang-format --dry-run --Werror
