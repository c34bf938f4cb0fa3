#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every include points down the layer order; a folder may include only the folders listed for it.
# The program's wings (app/richtext, app/printing, app/view) count as folders of their own, and
# app/ itself means its own files only. Run from the source root; prints each include that points
# up or sideways and fails on any.
status=0
check() {
  folder=$1; shift
  allowed="$folder $*"
  for file in $(find "$folder" -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h'); do
    grep -oE '#include "[a-z]+/([a-z]+/)?' "$file" | sed -E 's/#include "//; s#/$##' |
      sed -E 's#^(app)/(richtext|printing|view)$#\1/\2#; t; s#^([a-z]+)/.*#\1#' | sort -u | while read -r used; do
      case " $allowed " in *" $used "*) ;; *) echo "$file includes $used/"; exit 1 ;; esac
    done || status=1
  done
}
check core
check rtf core
check spells core
check importing spells core
check generator spells core
check qtbridge rtf core
check dialogs qtbridge generator spells rtf core resources
check app/richtext qtbridge rtf core
check app/printing qtbridge rtf core
check app/view app/printing app/richtext qtbridge generator spells rtf core resources
check app app/view app/printing app/richtext dialogs qtbridge generator importing spells rtf core resources
check resources
check cli generator importing spells rtf core
exit $status
