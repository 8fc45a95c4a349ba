#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (CPack) in build-deb/ for an installation under
# /usr, lists what it holds, and checks that every file the desktop and the
# shells look for is in its place, that its dependencies came from
# dpkg-shlibdeps, and that the desktop entry and the AppStream file validate.
# Compiles little after a normal build: the compiler cache has the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
# A build folder of its own unless one is named (scripts/test.sh names its
# build, configured for /usr from the start, so that nothing is built twice).
build=${1:-build-deb}

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLSAFE_WERROR=ON \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_INSTALL_PREFIX=/usr \
        -DQUILLSAFE_TESTS=OFF -DQUILLSAFE_BENCH=OFF >/dev/null
fi
ninja -C "$build" -j"$(nproc)"
rm -f "$build"/quillsafe_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/quillsafe_*.deb)
echo "== $package"
dpkg-deb --field "$package"
dpkg-deb --contents "$package" | awk '{ print $NF }'

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$package" "$contents"
dpkg-deb --control "$package" "$contents/DEBIAN"
failed=0
expect() {
  if [ ! -e "$contents/$1" ]; then
    echo "missing: /$1" >&2
    failed=1
  fi
}
for path in usr/bin/quillsafe usr/bin/quillsafe-cli etc/quillsafe/quillsafe.conf \
            usr/share/applications/quillsafe.desktop \
            usr/share/metainfo/example.volra_software.quillsafe.metainfo.xml \
            usr/share/mime/packages/quillsafe-notebook.xml \
            usr/share/icons/hicolor/scalable/apps/quillsafe.svg \
            usr/share/icons/hicolor/scalable/mimetypes/application-x-quillsafe-notebook.svg \
            usr/share/man/man1/quillsafe.1 usr/share/man/man1/quillsafe-cli.1 usr/share/quillsafe/manual.html \
            usr/share/quillsafe/translations/quillsafe_de.qm \
            usr/share/bash-completion/completions/quillsafe-cli \
            usr/share/zsh/vendor-completions/_quillsafe-cli \
            usr/share/fish/vendor_completions.d/quillsafe-cli.fish; do
  expect "$path"
done
for size in 16 22 24 32 48 64 128 256 512; do
  expect "usr/share/icons/hicolor/${size}x${size}/apps/quillsafe.png"
  expect "usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-quillsafe-notebook.png"
done
grep -qx /etc/quillsafe/quillsafe.conf "$contents/DEBIAN/conffiles" || { echo "the configuration is no conffile" >&2; failed=1; }
depends=$(dpkg-deb --field "$package" Depends)
for library in libqt6widgets6 libcrypto++8 libpugixml1v5 libzxcvbn0 qt6-qpa-plugins; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends" >&2; failed=1; }
done
if find "$contents" -name '*.conf' -path '*/bin/*' | grep -q .; then
  echo "a configuration file lies in a bin/ folder" >&2
  failed=1
fi
desktop-file-validate "$contents/usr/share/applications/quillsafe.desktop"
appstreamcli validate --no-net "$contents/usr/share/metainfo/example.volra_software.quillsafe.metainfo.xml"
exit "$failed"
