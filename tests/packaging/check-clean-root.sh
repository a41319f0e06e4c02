#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tonaro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package into a fresh Debian 12 root made with mmdebstrap,
# as a school's IT would on a clean machine: apt resolves its dependencies, the
# program starts, opens the shipped sample, and the package is removed without
# leaving files behind.
# Usage: check-clean-root.sh <build folder> <version>
set -eu
build=$1
version=$2
fail() { echo "FEHLER: $*" >&2; exit 1; }
for tool in cpack mmdebstrap; do
  command -v "$tool" >/dev/null || fail "$tool fehlt (scripts/install-deps --for-tests)"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
cp "$tmp/deb"/tonaro_"$version"_*.deb "$tmp/tonaro.deb" || fail "kein tonaro_${version}_*.deb gebaut"
# The root gets exactly what apt needs; the package's own dependencies come from
# installing it, so a missing Depends shows as a start failure below.
mmdebstrap --variant=apt --quiet \
  --customize-hook='copy-in "'"$tmp"'/tonaro.deb" /tmp' \
  --customize-hook='chroot "$1" apt-get install -y -qq --no-install-recommends /tmp/tonaro.deb' \
  --customize-hook='chroot "$1" tonaro --version > "$1/tmp/version"' \
  --customize-hook='chroot "$1" sh -c "mkdir -p /tmp/home && TONARO_HOME=/tmp/home QT_QPA_PLATFORM=offscreen timeout 20 tonaro-batch spectrum /usr/share/tonaro/samples/Beispiel-Akkord.wav -q -o /tmp/spektrum.tsv"' \
  --customize-hook='chroot "$1" sh -c "TONARO_HOME=/tmp/home2 QT_QPA_PLATFORM=offscreen timeout 10 tonaro /usr/share/tonaro/samples/Beispiel-Akkord.wav; test \$? = 124"' \
  --customize-hook='chroot "$1" dpkg -L tonaro > "$1/tmp/files"' \
  --customize-hook='chroot "$1" apt-get purge -y -qq tonaro' \
  --customize-hook='chroot "$1" sh -c "for f in \$(cat /tmp/files); do [ -f \"\$f\" ] && echo \"\$f\"; done > /tmp/left; true"' \
  --customize-hook='copy-out /tmp/version /tmp/spektrum.tsv /tmp/left "'"$tmp"'"' \
  bookworm "$tmp/root.tar" >"$tmp/log" 2>&1 || { tail -30 "$tmp/log"; fail "Installation in ein frisches Debian 12 misslungen"; }
grep -q '^Tonaro ' "$tmp/version" || fail "tonaro --version: $(cat "$tmp/version")"
[ "$(wc -l < "$tmp/spektrum.tsv")" -gt 100 ] || fail "tonaro-batch gab kein Spektrum"
[ ! -s "$tmp/left" ] || fail "nach dem Entfernen bleiben Dateien: $(cat "$tmp/left")"
echo "Frisches Debian 12: installiert, gestartet, Beispiel geöffnet, sauber entfernt"
