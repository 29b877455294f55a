#!/usr/bin/env bash
# Runs the chip-file fuzz target for a set time over a working copy of the kept corpus; new crash
# inputs land in tests/fuzz/crashes/, to be kept there as regression cases once fixed.
#   run-fuzz.sh BUILD_DIR SECONDS [WORKERS]
set -euo pipefail
build_dir=$(realpath "$1")
seconds=${2:-1800}
workers=${3:-1}
cd "$(dirname "$0")/.."

fuzzer="$build_dir/bin/chip_files_fuzzer"
corpus="$build_dir/fuzz-corpus"
log="$build_dir/fuzz.log"
start="$build_dir/fuzz.start"
mkdir -p "$corpus" tests/fuzz/crashes
cp -n tests/fuzz/corpus/* "$corpus"/ 2>/dev/null || true
touch "$start"

# Inputs stay small: until the loader has an expansion limit, a few kilobytes already describe
# chips nested deep enough to exhaust memory (the target skips those it counts above its bound).
flags=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=8192 -max_total_time="$seconds"
       -dict=tests/fuzz/chip_files.dict -artifact_prefix="$PWD/tests/fuzz/crashes/" -print_final_stats=1)
[ "$workers" -gt 1 ] && flags+=(-fork="$workers")

echo "fuzzing for ${seconds}s with $workers worker(s); progress in $log"
status=0
"$fuzzer" "${flags[@]}" "$corpus" >"$log" 2>&1 || status=$?
execs=$(grep -Eo '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
crashes=$(find tests/fuzz/crashes -type f -newer "$start" ! -name '.*' | wc -l)
tail -n 3 "$log"
echo "fuzz: ${execs:-0} executions, corpus $(ls "$corpus" | wc -l) files, $crashes new crash input(s)," \
     "fuzzer exit $status"
[ "$crashes" -eq 0 ] && [ "$status" -eq 0 ]
