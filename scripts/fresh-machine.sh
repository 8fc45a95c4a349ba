#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command on a fresh Debian 12: a minimal root made by
# debootstrap (variant minbase, nothing else installed) holding only what is
# committed (git archive HEAD). It proves that scripts/install-deps.sh brings
# every package, font and file the build and the tests need. Run it before
# ending work that adds a package, a font, a file the tests read, or a test
# that renders text. As root; it takes long (a whole build twice over).
#
#   scripts/fresh-machine.sh [COMMAND]      # COMMAND defaults to ./scripts/test.sh
#
# FRESH_MACHINE_MIRROR names the Debian mirror (default deb.debian.org).
# FRESH_MACHINE_CCACHE=DIR lends the root this compiler cache, so that a
# second run compiles only what changed; packages and files stay fresh.
# FRESH_MACHINE_FILES="FILE..." copies built files (a package) into /src too.
# The root lives in a temporary folder and is gone when the script exits,
# whatever the outcome; its mounts are undone first.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
command=${1:-./scripts/test.sh}
mirror=${FRESH_MACHINE_MIRROR:-http://deb.debian.org/debian}
started=$SECONDS

if [ "$(id -u)" != 0 ]; then
  echo "fresh-machine: run as root (debootstrap and chroot need it)" >&2
  exit 2
fi
command -v debootstrap >/dev/null || "$source_dir/scripts/install-deps.sh"

root=$(mktemp -d /var/tmp/quillsafe-fresh.XXXXXX)
# The root's "/" as on any machine: the tests that run as another user must
# get past it (mktemp made it 0700).
chmod 755 "$root"

CleanUp()
{
  # Mounts go first, deepest first; the folder is removed only when none is
  # left, so that nothing of the machine's /dev or /proc is ever touched.
  local mount
  for mount in $(findmnt -rn -o TARGET | grep -F "$root/" | sort -r); do
    umount -l "$mount" || true
  done
  if findmnt -rn -o TARGET | grep -qF "$root/"; then
    echo "fresh-machine: mounts left under $root; remove it by hand" >&2
    return
  fi
  rm -rf --one-file-system "$root"
}
trap CleanUp EXIT
# Interrupted or killed: leave through exit, so that the cleanup runs.
trap 'exit 130' INT TERM HUP

echo "== debootstrap minbase bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 20 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"

mkdir -p "$root/src"
git -C "$source_dir" archive HEAD | tar -x -C "$root/src"
for file in ${FRESH_MACHINE_FILES:-}; do
  cp "$file" "$root/src/"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages installed in the root start no services.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs tmpfs "$root/dev/shm"
if [ -n "${FRESH_MACHINE_CCACHE:-}" ]; then
  mkdir -p "$root/root/.cache/ccache"
  mount --bind "$FRESH_MACHINE_CCACHE" "$root/root/.cache/ccache"
fi

echo "== $command in the fresh root"
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c "cd /src && $command" || status=$?

minutes=$(((SECONDS - started) / 60))
if ((status == 0)); then
  echo "fresh-machine: PASSED in $minutes min"
else
  echo "fresh-machine: FAILED (exit $status) after $minutes min" >&2
fi
exit "$status"
