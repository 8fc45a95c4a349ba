#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Flatpak of resources/flatpak/ into build-flatpak/ and checks that
# the program in it answers --version. Needs flatpak-builder and the KDE
# runtime and SDK the manifest names, which come from Flathub, not from
# Debian: where they are not installed, it says what is missing and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
manifest=resources/flatpak/example.volra_software.quillsafe.yml
runtime_version=$(sed -n "s/^runtime-version: '\(.*\)'$/\1/p" "$manifest")

missing=()
command -v flatpak-builder >/dev/null || missing+=("flatpak-builder (Debian package flatpak-builder)")
for ref in org.kde.Platform org.kde.Sdk; do
  flatpak info "$ref//$runtime_version" >/dev/null 2>&1 || missing+=("$ref//$runtime_version (from Flathub)")
done
if ((${#missing[@]})); then
  printf 'flatpak-build: not built; missing: %s\n' "${missing[@]}" >&2
  exit 1
fi

flatpak-builder --force-clean --disable-rofiles-fuse build-flatpak/app "$manifest"
flatpak-builder --run build-flatpak/app "$manifest" quillsafe-cli --version
