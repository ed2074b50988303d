#!/usr/bin/env bash
# Times dashboard_update (widgets included) on the 100,000-item file against
# the sqlite3 tool running the statements that update runs, in CPU time
# (user + system) of each process. Target: at most 1.2x the SQL.
#   bench/run-dashboard-benchmark.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
data=$build/bench-data
large=$data/items-100000.vok5
mkdir -p "$data"
command -v sqlite3 >/dev/null || { echo "sqlite3 command-line tool missing" >&2; exit 1; }
if [ ! -f "$large" ] || [ "$build/generate_vocabulary" -nt "$large" ]; then
  "$build/generate_vocabulary" "$large" --items 100000 --lessons 200 --statistics 20000
fi

# The statements of one update: direction 1, the first lesson selected.
lesson=$(sqlite3 "$large" "SELECT LessonsID FROM Lessons ORDER BY Name LIMIT 1")
name=$(sqlite3 "$large" "SELECT replace(Name, '''', '''''') FROM Lessons WHERE LessonsID = $lesson")
settings=""
for i in 1 2 3; do  # the record is read for each language name and once for the icons
  for key in Title Author Comment DescriptionLanguage1 DescriptionLanguage2 IconLanguage1 IconLanguage2 \
      EmojiLanguage1 EmojiLanguage2 ISO639Language1 ISO639Language2 ImageSubdirectory PronunciationSubdirectory \
      Separator CommandLine1 CommandLine2 WordBeginningsToIgnore1 WordBeginningsToIgnore2; do
    settings+="SELECT Value FROM Settings WHERE name='$key';"$'\n'
  done
done
in_queue=$(sed -n 1p "$src/bench/sql/count_in_queue.sql")
script=$data/dashboard_update.sql
awk -v settings="$settings" -v queue="$in_queue" -v lesson="$lesson" -v name="$name" '
  /^@SETTINGS@$/ { printf "%s", settings; next }
  /^@IN_QUEUE@$/ { print queue; next }
  { gsub(/@LESSON@/, lesson); gsub(/@NAME@/, name); print }' "$src/bench/sql/dashboard_update.sql" > "$script"

echo "Running the dashboard benchmark..." >&2
WH_BENCH_FILE=$large "$build/bench/dashboard_ui_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv > "$data/dashboard.csv" 2> "$data/dashboard.log" \
  || { cat "$data/dashboard.log" >&2; exit 1; }
ours=$(awk -F, '$1 == "\"BM_DashboardUpdate_median\"" { t = $4; u = $5;
    if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.3f", t }' \
    "$data/dashboard.csv")

cpu() {  # database, script -> CPU nanoseconds of the sqlite3 process
  local TIMEFORMAT='%3U %3S' out
  out=$( { time sqlite3 "$1" < "$2" > /dev/null 2>&1; } 2>&1 )
  awk '{ printf "%d", ($1 + $2) * 1e9 }' <<< "$out"
}
# K copies of the statements in one process, minus the process alone; median of 3.
k=10
for ((i = 0; i < k; i++)); do cat "$script"; done > "$data/dashboard_k.sql"
echo 'select 1;' > "$data/dashboard_base.sql"
runs=()
for i in 1 2 3; do runs+=($(( $(cpu "$large" "$data/dashboard_k.sql") - $(cpu "$large" "$data/dashboard_base.sql") ))); done
sql=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p | awk -v k="$k" '{ printf "%.3f", $1 / k / 1e6 }')

bench_ratio "dashboard of 100,000 items (dashboard_update, CPU)" "$ours" "$sql" sqlite3 1.2
exit $bench_failed
