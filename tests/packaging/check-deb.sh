#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tonaro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build folder with CPack and checks its
# contents and dependencies.
# Usage: check-deb.sh <build folder> <version>
set -eu
build=$1
version=$2
fail() { echo "FEHLER: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool fehlt (scripts/install-deps --for-tests)"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
set -- "$tmp"/tonaro_"$version"_*.deb
[ -s "$1" ] || fail "kein tonaro_${version}_*.deb gebaut"
deb=$1
dpkg-deb -c "$deb" >"$tmp/contents"
for f in ./usr/bin/tonaro ./usr/share/applications/de.tonaro.Tonaro.desktop \
         ./usr/share/metainfo/de.tonaro.Tonaro.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/de.tonaro.Tonaro.svg \
         ./usr/share/icons/hicolor/48x48/apps/de.tonaro.Tonaro.png \
         ./usr/share/icons/hicolor/256x256/apps/de.tonaro.Tonaro.png \
         ./usr/share/tonaro/Profile/TonaroStandardProfil.ini ./usr/share/tonaro/samples/Beispiel-Akkord.wav \
         ./usr/share/man/man1/tonaro.1.gz ./usr/share/man/man1/tonaro-batch.1.gz \
         ./usr/share/man/de/man1/tonaro.1.gz ./usr/share/man/de/man1/tonaro-batch.1.gz \
         ./usr/share/doc/tonaro/copyright ./usr/share/doc/tonaro/changelog.gz; do
  grep -q " $f\$" "$tmp/contents" || fail "$f fehlt im Paket"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 libportaudio2 libmpg123-0 libmp3lame0 libsndfile1 qt6-qpa-plugins; do
  echo "$depends" | grep -q "$lib" || fail "Depends ohne $lib: $depends"
done
# Checked as a distribution checks a package: no error and no warning.
lintian --fail-on error,warning --no-tag-display-limit "$deb" || fail "lintian beanstandet das Paket"
echo "$(basename "$deb"): $depends"
