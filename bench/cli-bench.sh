#!/usr/bin/env bash
# Times chipsmith-cli on the multiplier projects (bench/MultiplierProjects.h), written afresh into
# a temporary data folder:
#   load   of every project: the loading pass in ms, the peak resident memory, and the bytes
#          per gate (the whole peak, over the AND and NOT gates of the project's chip once its
#          packaged chips are expanded)
#   run --quiet --steps N --inputs FILE   on MUL16 of MulFlat and of MulNested, one new random
#          operand pair per step: steps per second, over the time beyond a run of 0 steps (the
#          start, the load and the reopening)
# One run of each; for figures to quote, time the same commands over several runs.
#
#   bench/cli-bench.sh [BUILD_DIR]
#
# BUILD_DIR (default build-bench) should be a Release build; it is configured as one when it
# does not exist, and chipsmith-cli and chipsmith-bench-projects are brought up to date in it.
# FLAT_STEPS and NESTED_STEPS (default 100000 each) set the steps of the two runs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
flat_steps=${FLAT_STEPS:-100000}
nested_steps=${NESTED_STEPS:-100000}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHIPSMITH_TESTS=OFF >/dev/null
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$build_type" != Release ]; then
  echo "warning: $build is a '$build_type' build, not Release: the figures do not compare" >&2
fi
cmake --build "$build" --target chipsmith-cli chipsmith-bench-projects >/dev/null
cli=$build/bin/chipsmith-cli

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
steps_max=$((flat_steps > nested_steps ? flat_steps : nested_steps))
"$build/bin/chipsmith-bench-projects" "$data" --vectors "$steps_max" >"$data/projects.jsonl"
inputs=$data/mul16-inputs.txt

# number KEY JSON_LINE: the value of a numeric member.
number() { sed -n "s/.*\"$1\":\(-\{0,1\}[0-9]*\).*/\1/p" <<<"$2"; }
now_ns() { date +%s%N; }

printf '%-14s %6s %9s %9s %14s %11s\n' load chips gates "load ms" "peak RSS KiB" bytes/gate
while read -r line; do
  project=$(sed -n 's/.*"project":"\([^"]*\)".*/\1/p' <<<"$line")
  gates=$(number primitiveGates "$line")
  result=$("$cli" load --data "$data" --project "$project")
  peak=$(number peakRssKiB "$result")
  printf '%-14s %6s %9s %9s %14s %11s\n' "$project" "$(number chips "$result")" "$gates" \
    "$(number loadTimeMs "$result")" "$peak" "$((peak * 1024 / gates))"
done <"$data/projects.jsonl"

# run_ns STEPS PROJECT: wall nanoseconds of one quiet run of MUL16.
run_ns() {
  local start end
  start=$(now_ns)
  "$cli" run --quiet --data "$data" --project "$2" --chip MUL16 --steps "$1" --inputs "$inputs" >/dev/null
  end=$(now_ns)
  echo $((end - start))
}

echo
printf '%-14s %6s %9s %9s %9s\n' "run --quiet" steps "wall ms" "start ms" steps/s
for pair in "MulFlat $flat_steps" "MulNested $nested_steps"; do
  read -r project steps <<<"$pair"
  start_ns=$(run_ns 0 "$project")
  wall_ns=$(run_ns "$steps" "$project")
  # A run too short to stand out from the start's own spread has no rate.
  rate=$(awk -v s="$steps" -v w="$wall_ns" -v z="$start_ns" 'BEGIN { if (w - z < 0.2 * z) print "too short"; else printf "%.1f", s / ((w - z) / 1e9) }')
  printf '%-14s %6s %9s %9s %9s\n' "$project" "$steps" $((wall_ns / 1000000)) $((start_ns / 1000000)) "$rate"
done
