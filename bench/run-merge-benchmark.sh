#!/usr/bin/env bash
# Times MergeVok5Files on two generated 100,000-item files (200 lessons,
# 20,000 phases each) against the sqlite3 tool copying the same rows with
# ATTACH and INSERT ... SELECT in one transaction (bench/sql/merge_*.sql), in
# CPU time (user + system) of each side, medians of 5. Target: at most 1.2x
# the SQL.
#   bench/run-merge-benchmark.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
data=$build/bench-data
mkdir -p "$data"
command -v sqlite3 >/dev/null || { echo "sqlite3 command-line tool missing" >&2; exit 1; }
a=$data/merge-a.vok5
b=$data/merge-b.vok5
if [ ! -f "$b" ] || [ "$build/generate_vocabulary" -nt "$b" ]; then
  rm -f "$a" "$b"
  "$build/generate_vocabulary" "$a" --items 100000 --lessons 200 --statistics 20000 --seed 1
  "$build/generate_vocabulary" "$b" --items 100000 --lessons 200 --statistics 20000 --seed 2
  # The merge refuses lesson names found in both files.
  sqlite3 "$b" "UPDATE Lessons SET Name = Name || ' (second file)'"
fi

echo "Running the merge benchmark..." >&2
WH_BENCH_MERGE_A=$a WH_BENCH_MERGE_B=$b WH_BENCH_MERGE_OUT=$data/merge-ours.vok5 "$build/bench/merge_bench" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv \
  > "$data/merge.csv" 2> "$data/merge.log" || { cat "$data/merge.log" >&2; exit 1; }
column() {  # aggregate name, csv column (4 real, 5 cpu) -> milliseconds
  awk -F, -v n="\"BM_MergeTwoFiles/iterations:1_$1\"" -v c="$2" '$1 == n { t = $c; u = $5;
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.1f", t }' \
    "$data/merge.csv"
}
ours_cpu=$(column median 4)
ours_real=$(column median 3)

script=$data/merge_two_files.sql
copy_a=$(sed 's/@S@/a/g' "$src/bench/sql/merge_copy_one.sql")
copy_b=$(sed 's/@S@/b/g' "$src/bench/sql/merge_copy_one.sql")
awk -v A="$a" -v B="$b" -v ca="$copy_a" -v cb="$copy_b" '
  /^--/ { next }
  /^@COPY:a@$/ { print ca; next }
  /^@COPY:b@$/ { print cb; next }
  { gsub(/@A@/, A); gsub(/@B@/, B); print }' "$src/bench/sql/merge_two_files.sql" > "$script"
out=$data/merge-sqlite3.vok5
runs=()
walls=()
for i in 1 2 3 4 5; do
  rm -f "$out"
  TIMEFORMAT='%3R %3U %3S'
  t=$( { time sqlite3 "$out" < "$script" > /dev/null; } 2>&1 )
  runs+=($(awk '{ printf "%.1f", ($2 + $3) * 1000 }' <<< "$t"))
  walls+=($(awk '{ printf "%.1f", $1 * 1000 }' <<< "$t"))
done
sql_cpu=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p)
sql_real=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n 3p)
# Both outputs hold the same rows.
for table in Lessons Vocabulary Statistics Settings; do
  x=$(sqlite3 "$data/merge-ours.vok5" "SELECT count(*) FROM $table")
  y=$(sqlite3 "$out" "SELECT count(*) FROM $table")
  [ "$x" = "$y" ] || { echo "row counts differ in $table: $x vs $y" >&2; exit 1; }
done

printf 'merge wall time: ours %s ms, sqlite3 %s ms\n' "$ours_real" "$sql_real" >&2
bench_ratio "merge two 100,000-item files (MergeVok5Files, CPU)" "$ours_cpu" "$sql_cpu" sqlite3 1.2
exit $bench_failed
