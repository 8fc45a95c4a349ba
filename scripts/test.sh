#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the normal build,
# a Syncthing conflict copy merged end to end, LibreOffice reading our
# documents and we its (when soffice is installed), the
# AddressSanitizer/UndefinedBehaviorSanitizer build, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# Repeated runs (CI on a machine that built before) reuse earlier compilations.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache

echo "== format and licence lines"
./scripts/check-format.sh

echo "== layers: no include crosses the rule of ARCHITECTURE.md"
./scripts/check-layers.sh

echo "== build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLSAFE_WERROR=ON "$launcher" \
      -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
ninja -C build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Debian package: its files in place, its dependencies, desktop entry and AppStream file valid"
./scripts/package-deb.sh build

echo "== Syncthing conflict copy merged, end to end"
./scripts/syncthing-merge.sh build/bin/quillsafe-cli

if command -v soffice >/dev/null; then
  echo "== LibreOffice and quillsafe-cli read each other's documents"
  ./scripts/office-roundtrip.sh build/bin/quillsafe-cli
fi

echo "== sanitizer build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLSAFE_SANITIZE=ON -DQUILLSAFE_WERROR=ON "$launcher" \
      -DQUILLSAFE_BENCH=OFF >/dev/null
ninja -C build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

if [ -x scripts/fuzz-short.sh ]; then
  echo "== short fuzz run"
  ./scripts/fuzz-short.sh
fi
