#!/usr/bin/env bash
# The editor page on the generated 100,000-item file (200 lessons): medians
# of moving to the next item, switching lessons and rebuilding, against the
# 50 ms a learner must not notice.
#   bench/run-editor-benchmarks.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
data=$build/bench-data
file=$data/items-100000.vok5
mkdir -p "$data"
if [ ! -f "$file" ] || [ "$build/generate_vocabulary" -nt "$file" ]; then
  "$build/generate_vocabulary" "$file" --items 100000 --lessons 200 --statistics 20000
fi
# The benchmarks write (a changed item is stored), so they run on a copy.
cp "$file" "$data/editor.vok5"
export WH_BENCH_FILE=$data/editor.vok5 QT_QPA_PLATFORM=offscreen
"$build/bench/editor_ui_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2> "$data/editor-bench.log" > "$data/editor-results.csv" || { cat "$data/editor-bench.log" >&2; exit 1; }
rm -f "$data/editor.vok5"

for name in NextItem NextItemAfterTyping SwitchLesson LastItemOfPreviousLesson Rebuild; do
  awk -F, -v name="\"BM_${name}_median\"" '$1 == name { t = $3; u = $5;
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3;
      printf "%.3f", t; found = 1 } END { if (!found) exit 1 }' "$data/editor-results.csv" > "$data/t" || { echo "BM_$name missing" >&2; exit 1; }
  t=$(cat "$data/t")
  bench_limit "editor, 100,000 items: $name (wall)" "$t" ms 50
done
exit $bench_failed
