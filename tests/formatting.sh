#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source keeps the tree's one style (.clang-format); prints what clang-format would
# change and fails on any. Run from the source root of a git checkout.
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed" >&2; exit 1; }
git ls-files '*.cpp' '*.h' | grep -v '^tests/fuzz/corpus/' | xargs clang-format --dry-run --Werror
