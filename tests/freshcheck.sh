#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's promise on a machine that has nothing: a minimal Debian root (debootstrap
# --variant=minbase), only make installed into it, a clone of HEAD, and `make test` as root.
# A package the tests need that the Makefile does not install fails here, not on a newcomer's
# machine. The untouched root and the downloaded packages are kept in the cache folder; every
# check starts from a fresh copy of that root. Needs root, debootstrap, unshare and git.
# Usage: freshcheck.sh SOURCE_DIR   (FRESH_CACHE, FRESH_SUITE and JOBS override the defaults)
set -eu
src=$(cd "$1" && pwd)
suite=${FRESH_SUITE:-bookworm}
if [ -n "${FRESH_CACHE:-}" ]; then cache=$FRESH_CACHE
elif [ -n "${XDG_CACHE_HOME:-}" ]; then cache=$XDG_CACHE_HOME/zellomir-fresh
else cache=/var/cache/zellomir-fresh; fi
base=$cache/$suite-minbase
debs=$cache/debs
run=$cache/run
jobs=${JOBS:-$(nproc)}

[ "$(id -u)" -eq 0 ] || { echo "fresh-check: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
commit=$(git -C "$src" rev-parse HEAD)

# This machine's Debian mirror: the first URI of a source that serves the suite.
mirror=$(
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && awk -v s="$suite" '$1 == "deb" && $3 == s { print $2; exit }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk -v s="$suite" '
      /^URIs:/ { uri = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) found = 1 }
      /^$/ { if (found) { print uri; exit } uri = ""; found = 0 }
      END { if (found) print uri }' "$f"
  done | head -n 1
)
mirror=${mirror:-http://deb.debian.org/debian}

# Nothing may be mounted under the working copy before it is removed: removing a bound /dev
# would remove the machine's own.
mounted_under() { awk -v d="$1" 'index($2, d "/") == 1 || $2 == d { found = 1 } END { exit !found }' /proc/self/mounts; }
remove_run() {
  if mounted_under "$run"; then echo "fresh-check: $run still has mounts; not removing it" >&2; return 1; fi
  rm -rf --one-file-system "$run"
}

mkdir -p "$cache" "$debs"
if [ ! -f "$base/.complete" ]; then
  echo "== building a minimal $suite root from $mirror (once; kept in $base)"
  rm -rf --one-file-system "$base.partial"
  debootstrap --variant=minbase --cache-dir="$debs" "$suite" "$base.partial" "$mirror"
  rm -rf --one-file-system "$base"
  mv "$base.partial" "$base"
  touch "$base/.complete"
fi

remove_run
echo "== copying the root"
cp -a "$base" "$run"

# The same mirror and fetch settings as this machine (an archive snapshot may carry an old
# Valid-Until); only the sources whose keyrings the new root has, so a third-party source of
# this machine does not break the root's apt.
rm -f "$run/etc/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  keys_present=yes
  for key in $(sed -n 's/.*[Ss]igned-[Bb]y[:=] *\([^] ]*\).*/\1/p' "$f"); do
    [ -f "$run$key" ] || keys_present=no
  done
  [ $keys_present = yes ] && cp "$f" "$run$f"
done
apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' > "$run/etc/apt/apt.conf.d/90fresh-check-host" || true
# Services never start inside the root.
printf '#!/bin/sh\nexit 101\n' > "$run/usr/sbin/policy-rc.d"
chmod +x "$run/usr/sbin/policy-rc.d"

echo "== cloning $commit"
git clone -q --no-hardlinks "$src" "$run/root/zellomir"
git -C "$run/root/zellomir" checkout -q --detach "$commit"

# A mount and process namespace of its own: whatever the tests leave running ends with it, and
# its mounts go with it even if this script is killed; the trap inside unmounts in order anyway.
echo "== make test in the fresh root"
status=0
unshare --mount --pid --fork --propagation private sh -eu -c '
  root=$1 debs=$2 jobs=$3
  unmount_all() {
    for m in var/cache/apt/archives tmp dev/shm dev/pts dev sys proc; do
      mountpoint -q "$root/$m" && umount "$root/$m" || umount -l "$root/$m" 2>/dev/null || true
    done
  }
  trap unmount_all EXIT
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount -t tmpfs tmpfs "$root/tmp"
  mount --bind "$debs" "$root/var/cache/apt/archives"
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive sh -euc "
      apt-get update -q
      apt-get install -y -q --no-install-recommends make
      cd /root/zellomir
      make test JOBS=$jobs
    "
' fresh-check "$run" "$debs" "$jobs" || status=$?
if [ $status -ne 0 ]; then
  echo "== make test FAILED in a fresh $suite root (exit $status); the root stays in $run for a look" >&2
  exit $status
fi
remove_run
echo "== make test passed in a fresh $suite root"
