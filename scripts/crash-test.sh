#!/usr/bin/env bash
# Crash safety while editing: the workspace in a real window (Xvfb when no display is set) places
# chip after chip and is killed with SIGKILL at random moments (100 times by default); after each
# kill every file of the data folder must be whole, the project must open, and its workspace must
# hold every edit made more than 3 s before the kill.
#   crash-test.sh [KILLS] [BUILD_DIR]
set -euo pipefail
kills=${1:-100}
build_dir=${2:-build-crash}
cd "$(dirname "$0")/.."

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIPSMITH_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target e2e_tests chipsmith-edit-loop >/dev/null
export QT_QPA_PLATFORM=xcb
CHIPSMITH_CRASH_KILLS="$kills" "$build_dir/bin/e2e_tests" --gtest_filter='CrashWhileEditing.*'
