#!/usr/bin/env bash
# Builds the large vocabulary files with tools/generate_vocabulary, runs the
# data-layer benchmarks and prints each median beside the sqlite3 tool running
# the same SQL on the same file, with the ratio and its target. Both sides
# are measured in CPU time (user + system) of the process, so that other work
# on a shared machine does not decide the result.
#   bench/run-benchmarks.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
sql=$src/bench/sql
data=$build/bench-data
generator=$build/generate_vocabulary
bench=$build/bench/data_bench
mkdir -p "$data"
command -v sqlite3 >/dev/null || { echo "sqlite3 command-line tool missing" >&2; exit 1; }

# ---- files (remade when the generator changed) ----
generate() {  # file, items, lessons, statistics
  if [ ! -f "$1" ] || [ "$generator" -nt "$1" ]; then
    "$generator" "$1" --items "$2" --lessons "$3" --statistics "$4"
  fi
}
for n in 12500 25000 50000 100000; do
  generate "$data/items-$n.vok5" "$n" $((n / 500)) $((n / 5))
done
generate "$data/empty.vok5" 0 1 0
large=$data/items-100000.vok5
sqlite3 -csv "$large" "select * from Vocabulary" > "$data/rows.csv"

# ---- our side: Google Benchmark, medians of 5 runs ----
export WH_BENCH_FILE=$large WH_BENCH_EMPTY=$data/empty.vok5 WH_BENCH_DIR=$data
export WH_BENCH_WIZARD_SQL
WH_BENCH_WIZARD_SQL=$(cat "$sql/wizard.sql")
echo "Running the benchmarks (a few minutes)..." >&2
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv > "$data/results.csv" 2> "$data/bench.log" || { cat "$data/bench.log" >&2; exit 1; }

ours() {  # median CPU milliseconds of a benchmark
  awk -F, -v name="\"$1_median\"" '$1 == name { t = $4; u = $5;
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3;
      printf "%.3f", t; found = 1 } END { if (!found) exit 1 }' "$data/results.csv"
}

# ---- the sqlite3 tool: CPU time of K runs of the SQL in one process,
# minus the same process without them, per run; median of 3 ----
run_script() {  # database, script file -> CPU nanoseconds
  local TIMEFORMAT='%3U %3S' out
  out=$( { time sqlite3 "$1" < "$2" > /dev/null 2>&1; } 2>&1 )
  awk '{ printf "%d", ($1 + $2) * 1e9 }' <<< "$out"
}
median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
cli() {  # database, SQL file, prefix SQL (run once, also in the baseline) -> milliseconds per run
  local db=$1 body=$2 prefix=$3 k=1 base full a b c
  printf '%s\n' "$prefix" > "$data/base.sql"
  make_script() { { printf '%s\n' "$prefix"; for ((i = 0; i < k; i++)); do cat "$body"; done; } > "$data/full.sql"; }
  make_script
  full=$(run_script "$db" "$data/full.sql")
  k=$(( 500000000 / (full > 1 ? full : 1) )); ((k < 1)) && k=1; ((k > 300)) && k=300
  make_script
  a=$(( $(run_script "$db" "$data/full.sql") - $(run_script "$db" "$data/base.sql") ))
  b=$(( $(run_script "$db" "$data/full.sql") - $(run_script "$db" "$data/base.sql") ))
  c=$(( $(run_script "$db" "$data/full.sql") - $(run_script "$db" "$data/base.sql") ))
  awk -v t="$(median3 "$a" "$b" "$c")" -v k="$k" 'BEGIN { printf "%.3f", t / k / 1e6 }'
}
cli_import() {  # milliseconds of .import of the rows into a copy of the empty file; median of 3
  local times=() i base full target=$data/import.vok5
  printf '.mode csv\n.import %s Vocabulary\n' "$data/rows.csv" > "$data/import.sql"
  for i in 1 2 3; do
    cp "$data/empty.vok5" "$target"
    base=$(run_script "$target" /dev/null)
    full=$(run_script "$target" "$data/import.sql")
    times+=($((full - base)))
  done
  rm -f "$target"
  awk -v t="$(median3 "${times[@]}")" 'BEGIN { printf "%.3f", t / 1e6 }'
}

schema='select count(*) from sqlite_master;'
printf '.open %s\n' "$large" > "$data/reopen.sql"
cat "$data/reopen.sql" "$sql/open_validate.sql" > "$data/open_validate.sql"

# Each operation at most 1.2x the tool running its SQL.
row() { bench_ratio "$1" "$2" "$3" "sqlite3" 1.2; }
row "open + validate (100,000 items, CPU)" "$(ours BM_OpenAndValidate)" "$(cli "$large" "$data/open_validate.sql" '')" 2
row "db_fillLessonTable + db_fillLessonStatistics" "$(ours BM_LessonTableWithStatistics)" "$(cli "$large" "$sql/lesson_table.sql" "$schema")" 
row "db_countInQueue" "$(ours BM_CountInQueue)" "$(cli "$large" "$sql/count_in_queue.sql" "$schema")" 
row "db_countUnlearned" "$(ours BM_CountUnlearned)" "$(cli "$large" "$sql/count_unlearned.sql" "$schema")" 
row "wizard query (db_loadVocabularyArray)" "$(ours BM_WizardQuery)" "$(cli "$large" "$sql/wizard.sql" "$schema")" 
row "db_loadAllVocabularyWithLesson" "$(ours BM_LoadAllVocabularyWithLesson)" "$(cli "$large" "$sql/load_all_with_lesson.sql" "$schema")" 
row "db_searchVocabulary, all five fields" "$(ours BM_SearchAllFields)" "$(cli "$large" "$sql/search_all_fields.sql" "$schema")" 
row "list insert (db_addVocabularyItems vs .import)" "$(ours BM_AddVocabularyItems)" "$(cli_import)"

echo
echo "db_findDuplicates, CPU ms (the self-join in SQL takes minutes; target < 1000 ms at 100,000 items,"
echo "growth no faster than n log n: the log-log slope of time over n log n at most 1.15, as caches fill)"
printf '%-14s %10s %10s %s\n' "language" "items" "ms" "growth per doubling (n log n: 2.13-2.15)"
for lang in Language1 Language2; do
  prev=""
  points=""
  for n in 12500 25000 50000 100000; do
    t=$(ours "BM_FindDuplicates/$lang/$n")
    growth=""
    [ -n "$prev" ] && growth=$(awk -v t="$t" -v p="$prev" 'BEGIN { printf "%.2f", t / p }')
    printf '%-14s %10s %10s %s\n' "$lang" "$n" "$t" "$growth"
    prev=$t
    points="$points $n:$t"
  done
  slope=$(awk -v points="$points" 'BEGIN {
      k = split(points, p, " ");
      for (i = 1; i <= k; i++) { split(p[i], v, ":"); x[i] = log(v[1] * log(v[1])); y[i] = log(v[2]); sx += x[i]; sy += y[i] }
      for (i = 1; i <= k; i++) { sxy += (x[i] - sx / k) * (y[i] - sy / k); sxx += (x[i] - sx / k) ^ 2 }
      printf "%.2f", sxy / sxx }')
  printf '%-14s slope %s, %s ms at 100,000 items\n' "$lang" "$slope" "$t" >&2
  bench_limit "duplicate search $lang, 100,000 items (CPU)" "$t" ms 1000
  bench_limit "duplicate search $lang, growth (log-log slope over n log n)" "$slope" "" 1.16
done
exit $bench_failed
