#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tonaro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test that draws every window of the Komplett profile on a headless
# Wayland compositor, as a Wayland desktop would show the program.
# Usage: check-wayland.sh <build folder> [folder for the screenshot]
set -eu
build=$1
fail() { echo "FEHLER: $*" >&2; exit 1; }
command -v weston >/dev/null || fail "weston fehlt (scripts/install-deps --for-tests)"
tmp=$(mktemp -d)
chmod 700 "$tmp"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
XDG_RUNTIME_DIR=$tmp weston --backend=headless-backend.so --socket=tonaro-wayland --idle-time=0 \
  --width=1920 --height=1080 >"$tmp/weston.log" 2>&1 &
pid=$!
i=0
while [ ! -S "$tmp/tonaro-wayland" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
[ -S "$tmp/tonaro-wayland" ] || { cat "$tmp/weston.log"; fail "weston startet nicht"; }
XDG_RUNTIME_DIR=$tmp WAYLAND_DISPLAY=tonaro-wayland QT_QPA_PLATFORM=wayland \
  TONARO_SCREENSHOT_DIR=${2:-$tmp} \
  "$build/tests/shell/shell_tests" --gtest_filter=ShellTest.EveryWindowOfTheKomplettProfileDraws
