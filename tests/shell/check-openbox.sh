#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tonaro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the first-start test under a window manager (openbox inside Xvfb at
# 1920 x 1080), where maximising is the window manager's answer to a request
# and frame decorations take their share, as on a desktop.
# Usage: check-openbox.sh <build folder>
set -eu
build=$1
fail() { echo "FEHLER: $*" >&2; exit 1; }
command -v openbox >/dev/null || fail "openbox fehlt (scripts/install-deps --for-tests)"
command -v xvfb-run >/dev/null || fail "xvfb-run fehlt (scripts/install-deps --for-tests)"
xvfb-run -a -s "-screen 0 1920x1080x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  TONARO_WINDOW_MANAGER=openbox "$1/tests/shell/shell_tests" --gtest_filter="FirstStartTest.*"
  result=$?
  kill $wm 2>/dev/null
  exit $result
' check-openbox "$build"
