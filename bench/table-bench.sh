#!/usr/bin/env bash
# Times `chipsmith-cli test` on a table of 100,000 rows of random operands for the flat 16x16
# multiplier (MulFlat's MUL16), every product bit checked. Usage: bench/table-bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build-bench}
rows=${ROWS:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/chipsmith-bench-projects" "$work" >/dev/null
mkdir -p "$work/SaveData/MulFlat/Tests"
awk -v rows="$rows" 'BEGIN {
    srand(1)
    header = ""
    for (i = 0; i < 16; ++i) header = header "A" i " "
    for (i = 0; i < 16; ++i) header = header "B" i " "
    for (i = 0; i < 32; ++i) header = header "P" i (i < 31 ? " " : "")
    print header
    for (r = 0; r < rows; ++r) {
        a = int(rand() * 65536); b = int(rand() * 65536); p = a * b; line = ""
        for (i = 0; i < 16; ++i) line = line (int(a / 2 ^ i) % 2) " "
        for (i = 0; i < 16; ++i) line = line (int(b / 2 ^ i) % 2) " "
        for (i = 0; i < 32; ++i) line = line (int(p / 2 ^ i) % 2) (i < 31 ? " " : "")
        print line
    }
}' > "$work/SaveData/MulFlat/Tests/MUL16.txt"
start=$(date +%s.%N)
"$build/bin/chipsmith-cli" test --data "$work" --project MulFlat
end=$(date +%s.%N)
echo "table of $rows rows on MulFlat: $(awk -v s="$start" -v e="$end" "BEGIN { printf \"%.2f\", e - s }") s"
