#!/usr/bin/env bash
# The CSV import on 100,000 rows (200 lessons, some quoted two-line values):
# read and shown in the import window (target: under 2 s), and imported into
# a new vocabulary file against the sqlite3 tool's .import of the same file
# written into the vocabulary tables (target: at most 1.2x, CPU). Wall-clock medians of 5 runs, since the import
# waits for the disk as the tool does; CPU times are shown beside them.
#   bench/run-exchange-benchmarks.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
data=$build/bench-data
csv=$data/rows-100000.csv
mkdir -p "$data"
command -v sqlite3 >/dev/null || { echo "sqlite3 command-line tool missing" >&2; exit 1; }

echo "Running the CSV import benchmark..." >&2
WH_BENCH_CSV=$csv "$build/bench/exchange_ui_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv > "$data/exchange.csv" 2> "$data/exchange.log" \
  || { cat "$data/exchange.log" >&2; exit 1; }
ms() {  # benchmark name, column (3 real, 4 cpu) -> milliseconds
  awk -F, -v n="\"$1_median\"" -v c="$2" '$1 == n { t = $c; u = $5;
    if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.0f", t }' \
    "$data/exchange.csv"
}
read_real=$(ms "BM_CsvReadAndShow/iterations:1/real_time" 3)
import_real=$(ms "BM_CsvImport/iterations:1/real_time" 3)
import_cpu=$(ms "BM_CsvImport/iterations:1/real_time" 4)

# The tool: .import into a table of four columns, and .import followed by the
# same lessons and items written into a vocabulary file's tables.
"$build/generate_vocabulary" "$data/empty.vok5" --items 0 --lessons 0 --statistics 0 >/dev/null
cat > "$data/import_plain.sql" <<SQL
CREATE TABLE ImportRows(Lesson TEXT, Language1 TEXT, Language2 TEXT, Comment TEXT);
.import --csv $csv ImportRows
SQL
cat > "$data/import_vok5.sql" <<SQL
CREATE TEMP TABLE ImportRows(Lesson TEXT, Language1 TEXT, Language2 TEXT, Comment TEXT);
.import --csv $csv ImportRows
BEGIN;
INSERT INTO Lessons (Name) SELECT DISTINCT trim(Lesson) FROM ImportRows ORDER BY rowid;
INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, Pronunciation2,
  Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, LastLearned12,
  LastLearned21, Counter12, Counter21)
  SELECT l.LessonsID, trim(r.Language1), trim(r.Language2), '', '', '', '', trim(r.Comment), '', '', '', 5, 5, '', '', 0, 0
  FROM ImportRows r JOIN Lessons l ON l.Name = trim(r.Lesson) ORDER BY r.rowid;
COMMIT;
SQL
tool() {  # script, fresh database -> "real_ms cpu_ms"
  local TIMEFORMAT='%3R %3U %3S' out
  rm -f "$data/tool.db" "$data/tool.db-journal"
  if [ "$2" = vok5 ]; then cp "$data/empty.vok5" "$data/tool.db"; fi
  out=$( { time sqlite3 "$data/tool.db" < "$1" > /dev/null 2>&1; } 2>&1 )
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<< "$out"
}
median() { sort -n | sed -n 3p; }
plain=$(for i in 1 2 3 4 5; do tool "$data/import_plain.sql" plain; done)
vok5=$(for i in 1 2 3 4 5; do tool "$data/import_vok5.sql" vok5; done)
plain_real=$(awk '{ print $1 }' <<< "$plain" | median); plain_cpu=$(awk '{ print $2 }' <<< "$plain" | median)
vok5_real=$(awk '{ print $1 }' <<< "$vok5" | median); vok5_cpu=$(awk '{ print $2 }' <<< "$vok5" | median)
rm -f "$data/tool.db"

printf 'plain .import: %s ms wall, %s ms CPU; ours %s ms wall\n' "$plain_real" "$plain_cpu" "$import_real" >&2
bench_limit "CSV import dialog: 100,000 rows read and shown (wall)" "$read_real" ms 2000
# The fair reference: .import followed by the same lessons and items written
# into a vocabulary file's tables, which is what our import must do.
bench_ratio "CSV import dialog: 100,000 rows imported (CPU)" "$import_cpu" "$vok5_cpu" "sqlite3 .import+insert" 1.2
exit $bench_failed
