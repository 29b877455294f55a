#!/usr/bin/env bash
# Runs every test through ctest; starts a virtual X server when no display is set, so the
# end-to-end tests get a real window.
set -euo pipefail
build_dir=${1:-build-test}

xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi
export QT_QPA_PLATFORM=xcb

jobs=$(nproc 2>/dev/null || echo 2)
cd "$build_dir"
ctest --output-on-failure --timeout 600 -j "$jobs"
