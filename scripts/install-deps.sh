#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package the build, the program and the tests need;
# with --bench also the programs the benchmarks compare us with
# (bench/peers-*.sh). Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-qpa-plugins
  # Translations: lupdate and lrelease, CMake's Qt6LinguistTools, Qt's own
  # German texts (qtbase_de.qm) that the window loads beside ours.
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # WebP (and TIFF) pictures for FORMAT > Insert Picture…
  qt6-image-formats-plugins
  libgl-dev libxkbcommon-dev
  libcrypto++-dev libpugixml-dev libsqlite3-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev clang-format
  # DejaVu is what fontconfig's generic families (sans-serif, serif) name
  # first; with Liberation alone they all fall to Liberation Mono.
  fonts-dejavu-core fonts-liberation2 poppler-utils
  pandoc
  # scripts/office-roundtrip.sh: LibreOffice writes and reads the documents we exchange.
  libreoffice-writer-nogui
  # The generated manual pages and shell completions are checked by the
  # programs that read them.
  groff-base zsh fish
  # The installed desktop entry and AppStream file are validated; the .deb
  # built by CPack gets its dependencies from dpkg-shlibdeps, which CPack
  # runs only where `file` tells it the programs are executables.
  desktop-file-utils appstream dpkg-dev file
  # The icon's PNG sizes are drawn from its SVG at build time.
  librsvg2-bin
  xdg-utils
  libzxcvbn-dev wamerican dbus
  # The primary selection is tested on an X server of its own, read by xclip.
  xvfb xauth xclip
  # Spelling: Hunspell and the dictionaries of English, German, French and Spanish.
  libhunspell-dev hunspell-en-us hunspell-de-de hunspell-fr hunspell-es
  git syncthing
  debootstrap
  python3 python3-cryptography
)
if [ "${1:-}" = --bench ]; then
  # The same notes in a tar enciphered with age, searched with ripgrep; and
  # CherryTree, driven by xdotool on an X server of the script's own.
  packages+=(age ripgrep cherrytree xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
