#!/usr/bin/env bash
# The search window on the generated 100,000-item file: wall-clock median from
# "Begin search" over all five fields to the painted table, beside the sqlite3
# tool running the same query (bench/sql/search_all_fields.sql), also in wall
# time including its start. Target: at most 1.2x the tool, under 200 ms.
#   bench/run-search-benchmark.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
data=$build/bench-data
file=$data/items-100000.vok5
mkdir -p "$data"
if [ ! -f "$file" ] || [ "$build/generate_vocabulary" -nt "$file" ]; then
  "$build/generate_vocabulary" "$file" --items 100000 --lessons 200 --statistics 20000
fi
export WH_BENCH_FILE=$file QT_QPA_PLATFORM=offscreen
"$build/bench/search_ui_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2> "$data/search-bench.log" > "$data/search-results.csv" || { cat "$data/search-bench.log" >&2; exit 1; }
ours=$(awk -F, '$1 == "\"BM_SearchWindowAllFields/real_time_median\"" { t = $3; u = $5;
    if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.1f", t }' \
    "$data/search-results.csv")
times=()
for i in 1 2 3 4 5; do
  start=$(date +%s%N)
  sqlite3 "$file" < "$src/bench/sql/search_all_fields.sql" > /dev/null
  times+=($(( ($(date +%s%N) - start) / 1000 )))
done
cli=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{ printf "%.1f", $1 / 1000 }')
results=$(sqlite3 "$file" < "$src/bench/sql/search_all_fields.sql" | wc -l)
bench_ratio "search window, five fields, $results results (wall)" "$ours" "$cli" sqlite3 1.2
bench_limit "search window, five fields (wall)" "$ours" ms 200
exit $bench_failed
