#!/usr/bin/env bash
# The multi-file editor on a group of five generated files of 20,000 items
# each: loading against the sqlite3 tool reading the same rows (CPU time,
# target at most 2x), the peak memory of a load (target under 150 MB), a
# search over all fields of the 100,000 items (target under 100 ms) and the
# duplicate lists (target under 1 s).
#   bench/run-multieditor-benchmark.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
data=$build/bench-data
mkdir -p "$data"
command -v sqlite3 >/dev/null || { echo "sqlite3 command-line tool missing" >&2; exit 1; }

files=()
for seed in 1 2 3 4 5; do
  f=$data/group-$seed.vok5
  if [ ! -f "$f" ] || [ "$build/generate_vocabulary" -nt "$f" ]; then
    "$build/generate_vocabulary" "$f" --items 20000 --lessons 40 --statistics 100 --seed "$seed"
  fi
  files+=("$f")
done
group=$(IFS=:; echo "${files[*]}")

echo "Running the multi-file editor benchmark..." >&2
WH_BENCH_GROUP=$group "$build/bench/multi_editor_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv > "$data/multieditor.csv" 2> "$data/multieditor.log" \
  || { cat "$data/multieditor.log" >&2; exit 1; }
ours() {
  awk -F, -v name="\"$1_median\"" '$1 == name { t = $4; u = $5;
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3;
      printf "%.3f", t; found = 1 } END { if (!found) exit 1 }' "$data/multieditor.csv"
}

WH_BENCH_GROUP=$group "$build/bench/multi_editor_ui_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv >> "$data/multieditor.csv" 2>> "$data/multieditor.log" \
  || { cat "$data/multieditor.log" >&2; exit 1; }

# Peak memory of one load of the group (the whole process).
peak_kb=$( { WH_BENCH_GROUP=$group /usr/bin/time -v "$build/bench/multi_editor_bench" \
  --benchmark_filter='^BM_LoadGroup$' --benchmark_min_time=0.01 > /dev/null 2> "$data/multieditor-time.log"; } 2>&1;
  awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$data/multieditor-time.log")

# sqlite3: the statement of the load on each file, CPU time of 5 runs minus
# the process alone; median of 3.
cpu() {
  local TIMEFORMAT='%3U %3S' out
  out=$( { time sqlite3 "$@" > /dev/null 2>&1; } 2>&1 )
  awk '{ printf "%d", ($1 + $2) * 1e9 }' <<< "$out"
}
k=5
script=$data/multieditor_load.sql
: > "$script"
for ((i = 0; i < k; i++)); do
  for f in "${files[@]}"; do printf '.open %s\n' "$f"; cat "$src/bench/sql/load_all_with_lesson.sql"; done
done >> "$script"
printf '.open %s\nselect 1;\n' "${files[0]}" > "$data/multieditor_base.sql"
runs=()
for i in 1 2 3; do
  runs+=($(( $(cpu < "$script") - $(cpu < "$data/multieditor_base.sql") )))
done
sql=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p | awk -v k="$k" '{ printf "%.3f", $1 / k / 1e6 }')

load=$(ours BM_LoadGroup)
search=$(ours BM_SearchAllFields/ignoreCase:1)
search_exact=$(ours BM_SearchAllFields/ignoreCase:0)
dup1=$(ours BM_Duplicates/language:1/noIdentical:1)
dup2=$(ours BM_Duplicates/language:2/noIdentical:1)
dup_all=$(ours BM_Duplicates/language:1/noIdentical:0)
show=$(ours BM_ShowSearchResults/broad:0)
show_broad=$(ours BM_ShowSearchResults/broad:1)
show_dup=$(ours BM_ShowDuplicates)
awk -v load="$load" -v sql="$sql" -v kb="$peak_kb" -v s="$search" -v se="$search_exact" -v d1="$dup1" -v d2="$dup2" \
    -v da="$dup_all" -v sh="$show" -v sb="$show_broad" -v sd="$show_dup" 'BEGIN {
  fail = 0
  r = load / sql; ok = r <= 2; fail += !ok
  printf "%-52s %10s %10s %6s\n", "multi-file editor (5 files x 20,000 items, CPU medians)", "ours ms", "sqlite3 ms", "ratio"
  printf "%-52s %10.1f %10.1f %6.2f  %s (target <= 2)\n", "load the group", load, sql, r, ok ? "ok" : "TOO SLOW"
  mb = kb / 1024; ok = mb < 150; fail += !ok
  printf "%-52s %10.1f MB  %s (target < 150 MB)\n", "peak memory of the loading process", mb, ok ? "ok" : "TOO MUCH"
  ok = s < 100 && se < 100; fail += !ok
  printf "%-52s %10.1f ms (exact case %.1f ms)  %s (target < 100 ms)\n", "search all five fields, ignoring case", s, se, ok ? "ok" : "TOO SLOW"
  ok = sh < 100 && sb < 100; fail += !ok
  printf "%-52s %10.1f ms (\"e\", most rows: %.1f ms)  %s (target < 100 ms)\n", "search shown in the grid of the page", sh, sb, ok ? "ok" : "TOO SLOW"
  ok = d1 < 1000 && d2 < 1000 && da < 1000 && sd < 1000; fail += !ok
  printf "%-52s %10.1f / %.1f ms (all groups %.1f ms, shown %.1f ms)  %s (target < 1000 ms)\n", "duplicates language 1 / 2", d1, d2, da, sd, ok ? "ok" : "TOO SLOW"
  exit fail > 0 }'
