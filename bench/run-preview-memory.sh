#!/usr/bin/env bash
# Peak memory (maximum resident set size, /usr/bin/time -v) of the learning
# preview for "all lessons, all boxes" on the generated 100,000-item file,
# beside the same program that only opens the file. Target: under 150 MB.
#   bench/run-preview-memory.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
data=$build/bench-data
file=$data/items-100000.vok5
mkdir -p "$data"
if [ ! -f "$file" ] || [ "$build/generate_vocabulary" -nt "$file" ]; then
  "$build/generate_vocabulary" "$file" --items 100000 --lessons 200 --statistics 20000
fi
export WH_BENCH_FILE=$file QT_QPA_PLATFORM=offscreen

peak_kb() {
  /usr/bin/time -v "$build/bench/preview_memory_ui_bench" "$1" 2> "$data/preview-$1.log" > "$data/preview-$1.out" ||
    { cat "$data/preview-$1.log" >&2; exit 1; }
  awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$data/preview-$1.log"
}

open_kb=$(peak_kb open)
preview_kb=$(peak_kb preview)
rows=$(awk '/^rows/ { print $2 }' "$data/preview-preview.out")
bench_limit "file of 100,000 items opened, peak memory" "$(awk -v k="$open_kb" 'BEGIN { printf "%.1f", k / 1024 }')" MB 150
bench_limit "all-lessons preview, $rows rows, peak memory" "$(awk -v k="$preview_kb" 'BEGIN { printf "%.1f", k / 1024 }')" MB 150
exit $bench_failed
