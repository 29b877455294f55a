#!/usr/bin/env bash
# Measures the real window on the workspace that holds the flat 16x16 multiplier (WorkspaceMul of
# bench/MultiplierProjects.h: 4,441 gates, ~9,000 wires), under Xvfb at 1600x900 with Qt's
# software rendering, as a user drives it with the pointer (xdotool):
#   idle   the share of a core the app takes while values are steady: utime+stime over 10 s after
#          12 s of settling, once as opened and once after Home (the whole multiplier in view)
#   drag   with the whole multiplier in view (Home), a box selection of 22 x 23 = 506 gates, then
#          one of them pressed and dragged along a loop for 5 s: the median interval between
#          frame starts and the share of intervals over 20 ms (from --frame-stats), with the
#          median work of a frame
# Each run writes one line; screenshots of the selection and of the drag stay in OUT_DIR.
#
#   bench/window-bench.sh idle|drag [RUNS] [BUILD_DIR]
#
# BUILD_DIR (default build-bench) should be a Release build; it is configured as one when it
# does not exist. OUT_DIR (default a temporary folder, printed) keeps the screenshots;
# PERF_DATA=FILE records the app's profile there (perf record -g).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:?usage: bench/window-bench.sh idle|drag [RUNS] [BUILD_DIR]}
runs=${2:-1}
build=${3:-$root/build-bench}
case $mode in idle | drag) ;; *) echo "unknown mode '$mode': idle or drag" >&2; exit 2 ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHIPSMITH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target chipsmith chipsmith-bench-projects >/dev/null
app=$build/bin/chipsmith

work=$(mktemp -d)
out=${OUT_DIR:-$work/shots}
mkdir -p "$out"
xvfb_pid=
app_pid=
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  if [ -n "${OUT_DIR:-}" ]; then rm -rf "$work"; else rm -rf "$work/data" "$work/fresh"; fi
  return 0
}
trap cleanup EXIT
"$build/bin/chipsmith-bench-projects" "$work/fresh" --vectors 1 >/dev/null

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
share() { echo "scale=2; ($2 - $1) * 100 / ($(getconf CLK_TCK) * 10)" | bc; }

# Opens the project in a fresh copy of the data, waits for it to load and settle.
open_app() {
  rm -rf "$work/data" && cp -r "$work/fresh" "$work/data"
  local record=()
  [ -n "${PERF_DATA:-}" ] && record=(perf record -g -o "$PERF_DATA" --)
  "${record[@]}" "$app" --data "$work/data" --project WorkspaceMul --frame-stats "$work/frames.txt" >"$work/app.log" 2>&1 &
  app_pid=$!
  sleep 12
}
close_app() {
  kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
  app_pid=
}

# The centres of the grid's columns and rows on screen, from the AND gates' body colour.
read_grid() {
  import -window root -depth 8 rgb:"$work/shot.rgb"
  local grid
  grid=$(perl -e '
    my ($w, $h, $want) = (1600, 900, pack("H6", "2970C7"));
    local $/; open my $f, "<:raw", $ARGV[0] or die; my $d = <$f>;
    my (@cx, @cy);
    for my $y (0 .. $h - 1) {
      my $row = substr($d, $y * $w * 3, $w * 3); my $p = 0;
      while (($p = index($row, $want, $p)) >= 0) { if ($p % 3 == 0) { $cx[$p / 3]++; $cy[$y]++ } $p++ }
    }
    for my $axis (["x", \@cx, $w], ["y", \@cy, $h]) {
      my ($name, $c, $n) = @$axis; my @m; my $s = -1;
      for my $i (0 .. $n) {
        my $on = $i < $n && ($c->[$i] // 0) > 0;
        if ($on && $s < 0) { $s = $i } elsif (!$on && $s >= 0) { push @m, int(($s + $i - 1) / 2); $s = -1 }
      }
      print "$name @m\n";
    }' "$work/shot.rgb")
  read -r -a columns <<<"$(sed -n 's/^x //p' <<<"$grid")"
  read -r -a rows <<<"$(sed -n 's/^y //p' <<<"$grid")"
}

# Moves the held pointer in `steps` steps of ~16 ms from (x1, y1) to (x2, y2).
glide() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=$5 i
  for i in $(seq 1 "$steps"); do
    xdotool mousemove $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.016
  done
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR ? a[int((NR + 1) / 2)] : "none")}'; }

idle_run() {
  open_app
  local t0 t1 t2 t3
  t0=$(ticks); sleep 10; t1=$(ticks)
  import -window root "$out/idle-opened-$1.png"
  xdotool key Home
  sleep 12
  t2=$(ticks); sleep 10; t3=$(ticks)
  import -window root "$out/idle-whole-$1.png"
  close_app
  echo "idle run $1: as opened $(share "$t0" "$t1")% of a core, whole multiplier in view $(share "$t2" "$t3")%"
}

drag_run() {
  open_app
  xdotool key Home
  sleep 3
  read_grid
  if [ "${#columns[@]}" -ne 75 ] || [ "${#rows[@]}" -lt 43 ]; then
    echo "drag run $1: the grid was not found (${#columns[@]} columns, ${#rows[@]} rows)" >&2
    close_app
    return 1
  fi
  local pitch=$(((columns[74] - columns[0]) / 74))
  # The box starts right of the grid, beside row 42 (clear of wires and pins), and ends in the gap
  # left of column 53 at row 20: columns 53-74 of rows 20-42.
  local xs=$((columns[74] + pitch / 2 + pitch / 6)) ys=${rows[42]}
  local xe=$((columns[53] - pitch / 2)) ye=${rows[20]}
  xdotool mousemove "$xs" "$ys"; sleep 0.3
  xdotool mousedown 1; sleep 0.1
  glide "$xs" "$ys" "$xe" "$ye" 20
  sleep 0.3
  xdotool mouseup 1; sleep 0.5
  import -window root "$out/drag-selection-$1.png"
  # A press on the body of the gate in the middle of the selection, then a loop for 5 s.
  local x=${columns[63]} y=${rows[31]}
  xdotool mousemove "$x" "$y"; sleep 0.3
  xdotool mousedown 1; sleep 0.3
  local first last point
  first=$(wc -l <"$work/frames.txt")
  # Two slow sines around the press, one step per ~16 ms: 300 steps.
  awk -v x="$x" -v y="$y" 'BEGIN {for (i = 1; i <= 300; i++) printf "%d %d\n", x - 120 * sin(i / 24), y + 80 * sin(i / 37)}' >"$work/path.txt"
  while read -r -a point; do
    xdotool mousemove "${point[0]}" "${point[1]}"
    sleep 0.016
  done <"$work/path.txt"
  last=$(wc -l <"$work/frames.txt")
  import -window root "$out/drag-held-$1.png"
  xdotool mouseup 1; sleep 0.3
  close_app
  sed -n "$((first + 1)),${last}p" "$work/frames.txt" >"$work/drag.txt"
  cp "$work/drag.txt" "$out/drag-frames-$1.txt"
  local intervals frames median_interval over work_median
  intervals=$(awk 'NR > 1 {print $1 - p} {p = $1}' "$work/drag.txt")
  frames=$(wc -l <<<"$intervals")
  median_interval=$(median <<<"$intervals")
  over=$(awk '$1 > 20 {c++} END {print c + 0}' <<<"$intervals")
  work_median=$(awk '{print $2}' "$work/drag.txt" | median)
  echo "drag run $1: $frames intervals, median $median_interval ms, over 20 ms $over ($(echo "scale=1; $over * 100 / $frames" | bc)%), median frame work $work_median ms"
}

for run in $(seq 1 "$runs"); do
  "${mode}_run" "$run"
done
if [ -z "${OUT_DIR:-}" ]; then echo "screenshots: $out"; fi
