#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# make deps with root, with a working sudo, and with a sudo that refuses: the first two install
# what is missing, the last names the missing packages and the command that installs them, and
# fails. Stubs of id, sudo and apt-get stand in for the machine; dpkg-query is the real one.
# Usage: makedeps.sh SOURCE_DIR
src=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
absent=zellomir-test-no-such-package
status=0

fail() { echo "$name: $*"; sed 's/^/    /' "$bin/out"; status=1; }

# name, the user id, how sudo behaves (works or refuses), and whether make succeeds
for row in "root 0 refuses yes" "sudo-works 1000 works yes" "sudo-refuses 1000 refuses no"; do
  set -- $row
  name=$1 uid=$2 sudo=$3 succeeds=$4
  bin=$work/$name
  mkdir -p "$bin"
  printf '#!/bin/sh\necho %s\n' "$uid" > "$bin/id"
  printf '#!/bin/sh\necho "apt-get $*" >> %s/log\n' "$bin" > "$bin/apt-get"
  if [ "$sudo" = works ]; then
    printf '#!/bin/sh\n[ "$1" = -v ] && exit 0\necho sudo >> %s/log\nexec "$@"\n' "$bin" > "$bin/sudo"
  else
    printf '#!/bin/sh\necho "sudo: Permission denied" >&2\nexit 1\n' > "$bin/sudo"
  fi
  chmod +x "$bin/id" "$bin/apt-get" "$bin/sudo"
  : > "$bin/log"
  # make is installed wherever this runs, so only the absent package may be named.
  PATH="$bin:$PATH" make -s -C "$src" deps PACKAGES="make $absent" > "$bin/out" 2>&1
  result=$?
  if [ "$succeeds" = yes ]; then
    [ $result -eq 0 ] || fail "make deps failed"
    grep -qx "apt-get update" "$bin/log" || fail "no apt-get update"
    grep -qx "apt-get install -y --no-install-recommends $absent" "$bin/log" || fail "not installed as asked: $(cat "$bin/log")"
    if [ "$uid" = 0 ]; then
      ! grep -q sudo "$bin/log" || fail "root used sudo"
    else
      grep -q sudo "$bin/log" || fail "sudo was not used"
    fi
  else
    [ $result -ne 0 ] || fail "make deps succeeded without installing"
    [ ! -s "$bin/log" ] || fail "apt-get ran: $(cat "$bin/log")"
    grep -q "$absent" "$bin/out" || fail "the missing package is not named"
    grep -q "apt-get install -y --no-install-recommends $absent\$" "$bin/out" || fail "no command to install it"
    ! grep -q "[: ]make\b" "$bin/out" || fail "an installed package is named as missing"
  fi
done
exit $status
