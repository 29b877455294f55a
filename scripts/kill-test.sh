#!/usr/bin/env bash
# Crash safety: the editor's save of a large chip runs again and again and is killed with
# SIGKILL at random moments; after each kill the recovery of the next start runs, then every file
# must be whole, both copies of the chip (project and shared folder) must agree and come from one
# save, nothing may be left over, and the project must open. Then two windows on two projects
# save the same chip at once, and every one of their saves must go through.
#   kill-test.sh [KILLS] [BUILD_DIR]
set -euo pipefail
kills=${1:-100}
build_dir=${2:-build-kill}
cd "$(dirname "$0")/.."

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIPSMITH_GUI=OFF -DCHIPSMITH_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target chipsmith-save-loop >/dev/null
tool="$build_dir/bin/chipsmith-save-loop"

data=$(mktemp -d "${TMPDIR:-/tmp}/chipsmith-kill.XXXXXX")
trap 'rm -rf "$data"' EXIT
out="$data/saver.out"

field() { sed -n "s/.*\b$1=\([0-9-]*\).*/\1/p" <<<"$line"; }

failed=0 damaged=0 disagreeing=0 leftovers=0 unopened=0 completed=0 strays=0 saves=0
for ((i = 1; i <= kills; i++)); do
    : >"$out"
    "$tool" save "$data" P >"$out" 2>"$data/saver.err" &
    pid=$!
    # Once it saves, a random moment within the next 300 ms.
    for _ in $(seq 400); do grep -q '^saved' "$out" && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
    sleep "0.$(printf '%03d' $((RANDOM % 300)))"
    kill -9 "$pid" 2>/dev/null || { echo "kill $i: the saver had already stopped"; cat "$data/saver.err"; failed=$((failed + 1)); }
    wait "$pid" 2>/dev/null || true
    saves=$((saves + $(grep -c '^saved' "$out" || true)))

    line=$("$tool" check "$data" P 2>>"$data/check.err") || failed=$((failed + 1))
    damaged=$((damaged + $(field damaged)))
    disagreeing=$((disagreeing + $(field disagreeing)))
    leftovers=$((leftovers + $(field leftovers)))
    completed=$((completed + $(field completed)))
    strays=$((strays + $(field strays-before)))
    [ "$(field opens)" = 1 ] || unopened=$((unopened + 1))
    [ $((i % 10)) -eq 0 ] && echo "kill $i: $line"
done

echo "kill test: $kills kills during $saves completed saves; the recovery completed $completed interrupted save(s)" \
     "and found $strays temporary file(s) or record(s) to clear; $damaged damaged file(s), $disagreeing disagreeing" \
     "cop(ies), $leftovers leftover(s), $unopened failure(s) to open, $failed failed run(s)"

# Two windows, two projects, one chip name in the shared folder, saving at the same time.
"$tool" save "$data" Q 30 >"$data/q.out" 2>"$data/q.err" &
q=$!
"$tool" save "$data" P 30 >"$data/p.out" 2>"$data/p.err" &
p=$!
together=0
wait "$q" && wait "$p" || together=1
echo "two windows: $(grep -c '^saved' "$data/p.out") + $(grep -c '^saved' "$data/q.out") of 30 + 30 saves went through"
[ "$together" -eq 0 ] || { cat "$data/p.err" "$data/q.err"; failed=$((failed + 1)); }
# The shared copy is the last window's, so only wholeness is asked of it here.
line=$("$tool" check "$data" P 2>/dev/null || true)
echo "after both: $line"
[ "$(field damaged)" = 0 ] && [ "$(field leftovers)" = 0 ] && [ "$(field opens)" = 1 ] || failed=$((failed + 1))

[ $((failed + damaged + disagreeing + leftovers + unopened)) -eq 0 ]
