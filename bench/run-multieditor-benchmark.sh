#!/usr/bin/env bash
# The multi-file editor on a group of five generated files of 20,000 items
# each: loading against the sqlite3 tool reading the same rows (CPU time,
# target at most 1.5x), the peak memory of a load (target under 150 MB), a
# search over all fields of the 100,000 items (target under 100 ms) and the
# duplicate lists (target under 1 s).
#   bench/run-multieditor-benchmark.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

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
# the process alone; median of 3. The editor opens every file with the
# program's checks (bench/sql/open_validate.sql), so the tool runs them too.
cpu() {
  local TIMEFORMAT='%3U %3S' out
  out=$( { time sqlite3 "$@" > /dev/null 2>&1; } 2>&1 )
  awk '{ printf "%d", ($1 + $2) * 1e9 }' <<< "$out"
}
k=5
script=$data/multieditor_load.sql
: > "$script"
for ((i = 0; i < k; i++)); do
  for f in "${files[@]}"; do
    printf '.open %s\n' "$f"
    cat "$src/bench/sql/open_validate.sql" "$src/bench/sql/load_all_with_lesson.sql"
  done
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
# The load also builds the search index, hence 1.5x.
bench_ratio "multi-file load, 5 x 20,000 items (CPU)" "$load" "$sql" sqlite3 1.5
bench_limit "multi-file load, peak memory" "$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')" MB 150
bench_limit "multi-file search, five fields, ignoring case (CPU)" "$search" ms 100
bench_limit "multi-file search, five fields, exact case (CPU)" "$search_exact" ms 100
bench_limit "multi-file search shown in the grid (CPU)" "$show" ms 100
bench_limit "multi-file search shown, \"e\", most rows (CPU)" "$show_broad" ms 100
bench_limit "multi-file duplicates language 1 (CPU)" "$dup1" ms 1000
bench_limit "multi-file duplicates language 2 (CPU)" "$dup2" ms 1000
bench_limit "multi-file duplicates, all groups (CPU)" "$dup_all" ms 1000
bench_limit "multi-file duplicates shown in the grid (CPU)" "$show_dup" ms 1000
exit $bench_failed
