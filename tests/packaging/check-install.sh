#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tonaro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix, validates the desktop entry and the
# AppStream metainfo as a software centre would, and starts the installed program.
# Usage: check-install.sh <build folder> <version>
set -eu
build=$1
version=$2
fail() { echo "FEHLER: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli python3; do
  command -v "$tool" >/dev/null || fail "$tool fehlt (scripts/install-deps --for-tests)"
done

tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
id=de.tonaro.Tonaro
for f in bin/tonaro share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/tonaro/Profile/TonaroStandardProfil.ini share/tonaro/Profile/TonaroUserVorlage.ini \
         share/tonaro/help/html/Hauptfenster.html share/tonaro/samples/Beispiel-Akkord.wav; do
  [ -s "$prefix/$f" ] || fail "$f fehlt in der Installation"
done
# Each PNG icon has the size of its folder.
for size in 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || fail "$png fehlt"
  python3 - "$png" "$size" <<'PY' || fail "$png hat nicht die Größe $size"
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
w, h = struct.unpack('>II', data[16:24])
sys.exit(0 if data[:8] == b'\x89PNG\r\n\x1a\n' and w == h == int(sys.argv[2]) else 1)
PY
done

grep -q '^MimeType=.*audio/x-wav;' "$share/applications/$id.desktop" || fail "MimeType ohne audio/x-wav"
grep -q '^MimeType=.*audio/mpeg;' "$share/applications/$id.desktop" || fail "MimeType ohne audio/mpeg"
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml"

out=$("$prefix/bin/tonaro" --version)
[ "$out" = "Tonaro $version" ] || fail "tonaro --version sagt \"$out\""

# The installed program finds its shipped files beside itself (<prefix>/share/tonaro):
# at start it copies the profiles into a fresh program folder.  Nothing else may
# offer them, so the data folders point to an empty place.
mkdir -p "$tmp/home" "$tmp/nodata"
env -u TONARO_SHARE TONARO_HOME="$tmp/home" XDG_DATA_DIRS="$tmp/nodata" XDG_DATA_HOME="$tmp/nodata" \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/tonaro" Grundschule >/dev/null 2>&1 &
pid=$!
i=0
while [ ! -s "$tmp/home/Profile/TonaroStandardProfil.ini" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
[ -s "$tmp/home/Profile/TonaroStandardProfil.ini" ] || fail "das installierte Programm findet seine Profile nicht"
[ -s "$tmp/home/help/html/Hauptfenster.html" ] || fail "das installierte Programm findet seine Hilfe nicht"
echo "Installation in $prefix geprüft"
