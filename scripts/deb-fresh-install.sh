#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package into a fresh Debian 12 root (debootstrap
# minbase, see scripts/fresh-machine.sh) with apt, which must bring every
# dependency, and uses the installed programs there: quillsafe-cli --version,
# create, save, list and show, the window's --version on the offscreen
# platform, the files beside them, and what xdg-open would start for a
# notebook. As root; a few minutes, most of them
# debootstrap's.
#
#   scripts/deb-fresh-install.sh [BUILD]    # the package of BUILD (default build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --inside ]; then
  # In the fresh root, from /src.
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "./$2" >/dev/null
  quillsafe-cli --version
  QT_QPA_PLATFORM=offscreen quillsafe --version
  cd "$(mktemp -d)"
  quillsafe-cli create notes.SP
  printf 'milk and bread\n' | quillsafe-cli save notes.SP --title Groceries --text-file -
  test "$(quillsafe-cli list notes.SP)" = Groceries
  test "$(quillsafe-cli show notes.SP --title Groceries --plain)" = "milk and bread"
  for file in /etc/quillsafe/quillsafe.conf /usr/share/man/man1/quillsafe-cli.1 \
              /usr/share/bash-completion/completions/quillsafe-cli /usr/share/applications/quillsafe.desktop; do
    test -f "$file" || { echo "not installed: $file" >&2; exit 1; }
  done
  # The desktop's view: the MIME type of .SP files and the program that opens
  # them, as xdg-open asks (the packages' triggers build both databases).
  apt-get install -y -qq --no-install-recommends xdg-utils shared-mime-info desktop-file-utils \
    libfile-mimeinfo-perl >/dev/null
  test "$(xdg-mime query filetype notes.SP)" = application/x-quillsafe-notebook
  test "$(xdg-mime query default application/x-quillsafe-notebook)" = quillsafe.desktop
  echo "deb-fresh-install: the package installs and runs on a fresh Debian 12"
  exit 0
fi

build=${1:-build-deb}
./scripts/package-deb.sh "$build" >/dev/null
package=$(ls "$build"/quillsafe_*.deb)
FRESH_MACHINE_FILES="$package" ./scripts/fresh-machine.sh \
  "bash ./scripts/deb-fresh-install.sh --inside $(basename "$package")"
