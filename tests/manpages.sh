#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages pass mandoc's lint without a single message, and for every command of the
# tool the man page's synopsis, the tool's own --help and docs/cli.md name the same options.
# Usage: manpages.sh SOURCE_DIR ZELLOMIR_CLI
src=$1 cli=$2
status=0
command -v mandoc >/dev/null 2>&1 || { echo "mandoc is not installed" >&2; exit 1; }

for page in "$src"/packaging/*.1; do
  messages=$(mandoc -Tlint -Wall "$page" 2>&1)
  [ -z "$messages" ] || { echo "$messages"; status=1; }
done

# Each prints "COMMAND OPTION..." per line, the options sorted, from one place that shows the usage.
from_man() {
  awk '/^\.SH SYNOPSIS/ { on = 1; next } /^\.SH/ { on = 0 } on' "$src/packaging/zellomir-cli.1" |
    sed 's/\\-/-/g' | awk '
      /^\.br/ { if (cmd != "") print cmd opts; cmd = ""; opts = ""; next }
      /^\.B zellomir-cli [a-z]/ { cmd = $3; next }
      cmd != "" { while (match($0, /--?[a-z][a-z-]*/)) { opts = opts " " substr($0, RSTART, RLENGTH); $0 = substr($0, RSTART + RLENGTH) } }
      END { if (cmd != "") print cmd opts }'
}
from_usage() {
  awk '
    /^ *zellomir-cli [a-z]/ { if (cmd != "") print cmd opts; cmd = $2; opts = ""; sub(/^ *zellomir-cli [a-z]+/, "") }
    /^ *zellomir-cli -/ || /^$/ { if (cmd != "") print cmd opts; cmd = ""; opts = ""; next }
    cmd != "" { while (match($0, /--?[a-z][a-z-]*/)) { opts = opts " " substr($0, RSTART, RLENGTH); $0 = substr($0, RSTART + RLENGTH) } }
    END { if (cmd != "") print cmd opts }'
}
sorted() { while read -r cmd opts; do echo "$cmd $(printf '%s\n' $opts | sort -u | tr '\n' ' ')"; done | sort; }

man=$(from_man | sorted)
help=$("$cli" --help | sed -n '/^Usage:/,/^$/p' | sed 1d | from_usage | sorted)
guide=$(sed -n '/^zellomir-cli generate/,/^```/p' "$src/docs/cli.md" | sed '$d' | from_usage | sorted)
for cmd in generate check format text import; do
  printf '%s\n' "$man" | grep -q "^$cmd " || { echo "the man page's synopsis has no $cmd"; status=1; }
done
if [ "$man" != "$help" ]; then
  printf 'the man page and --help name different options:\n%s\n--\n%s\n' "$man" "$help"; status=1
fi
if [ "$man" != "$guide" ]; then
  printf 'the man page and docs/cli.md name different options:\n%s\n--\n%s\n' "$man" "$guide"; status=1
fi
exit $status
