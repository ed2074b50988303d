#!/usr/bin/env bash
# One table for the whole program: runs every benchmark script, the
# command-line tool's subcommands, the HTML export and the start-up, and
# prints the rows (operation, our median, the reference measured in the same
# run, ratio, target, ok/MISSED); the table also goes to BUILD_DIR/bench/results.md.
# Exits non-zero when a row missed, after all rows were printed. Details of
# each part are in BUILD_DIR/bench-data/*.log.
#   bench/run-all.sh BUILD_DIR
set -uo pipefail

build=$(cd "${1:-build}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/bench/lib.sh"
data=$build/bench-data
mkdir -p "$data" "$build/bench"
export WH_BENCH_ROWS=$build/bench/rows.tsv
: > "$WH_BENCH_ROWS"
command -v sqlite3 >/dev/null || { echo "sqlite3 command-line tool missing" >&2; exit 1; }
large=$data/items-100000.vok5
bench_generate "$build" "$large" 100000 200 20000
cli=$build/wortholm-cli
app=$build/wortholm5
runs=${WH_BENCH_RUNS:-5}

part() {  # script name: its rows are appended; a script that fails without rows is a row itself
  local before
  before=$(wc -l < "$WH_BENCH_ROWS")
  echo "== $1" >&2
  if ! "$src/bench/$1.sh" "$build" > "$data/$1.log" 2>&1 && [ "$(wc -l < "$WH_BENCH_ROWS")" = "$before" ]; then
    bench_emit "$1 (did not run: see bench-data/$1.log)" - - - - MISSED > /dev/null
  fi
}

# Interleaved runs of our command and the reference; medians of CPU ms.
# Writes "ours ref" to stdout.
interleaved() {  # ours command string, reference command string
  local o=() r=() i
  for ((i = 0; i < runs; i++)); do
    o+=("$(eval "bench_cpu_ms $1")")
    r+=("$(eval "bench_cpu_ms $2")")
  done
  echo "$(bench_median "${o[@]}") $(bench_median "${r[@]}")"
}

cli_rows() {
  echo "== wortholm-cli" >&2
  local sql=$src/bench/sql q12 q21 t
  q12=$(sed -n 1p "$sql/count_in_queue.sql")
  q21=$(sed 's/12/21/g' <<< "$q12")
  # The report opens the file with the program's checks: the tool runs them too.
  { cat "$sql/open_validate.sql"
    awk -v a="$q12" -v b="$q21" '/^@IN_QUEUE:12@$/ { print a; next } /^@IN_QUEUE:21@$/ { print b; next } { print }' \
      "$sql/console_report.sql"; } > "$data/report.sql"
  # The JSON report opens the file once and reads every item once per
  # direction (boxes, unlearned, the second each item joins the queue); the
  # tool counts the boxes and the unlearned and groups the items by the day
  # of their last learning, which is the work of that pass in SQL.
  { cat "$sql/open_validate.sql"
    echo "SELECT Value FROM Settings WHERE name='Title';"
    echo "SELECT Value FROM Settings WHERE name='DescriptionLanguage1';"
    echo "SELECT Value FROM Settings WHERE name='DescriptionLanguage2';"
    echo "select count(*) from Lessons;"
    echo "SELECT COUNT(*) FROM Vocabulary, Lessons WHERE Vocabulary.LessonsID = Lessons.LessonsID;"
    echo 'SELECT COUNT(*) FROM Vocabulary WHERE Comment LIKE "%[X]%";'
    for d in 12 21; do
      echo "select Box$d, count(*) from Vocabulary, Lessons where Lessons.LessonsID = Vocabulary.LessonsID group by Box$d;"
      echo "select count(*) from Vocabulary where LastLearned$d = '';"
      echo "select count(*) from Vocabulary where LastLearned$d <> '' group by date(LastLearned$d);"
    done; } > "$data/report_json.sql"
  { cat "$sql/open_validate.sql"; cat "$sql/lesson_table.sql" | head -1; } > "$data/lessons.sql"
  { cat "$sql/open_validate.sql"
    echo "PRAGMA integrity_check;"
    echo "select VocabularyID from Vocabulary where LessonsID is null or LessonsID not in (select LessonsID from Lessons);"
    echo "select StatisticsID from Statistics where LessonsID <> -1 and LessonsID not in (select LessonsID from Lessons);"
  } > "$data/check.sql"
  { cat "$sql/open_validate.sql"
    echo ".mode csv"
    echo ".once $data/export-sqlite3.csv"
    echo "select Language1, Language2 from Vocabulary, Lessons where Vocabulary.LessonsID = Lessons.LessonsID order by Name, VocabularyID;"
  } > "$data/export.sql"

  read -r o r <<< "$(interleaved "\"$cli\" report \"$large\"" "sqlite3 \"$large\" < \"$data/report.sql\"")"
  bench_ratio "wortholm-cli report, 100,000 items (CPU, process)" "$o" "$r" sqlite3 1.2
  # The file comes first: "wortholm5 -c FILE" would report on a file named "-c".
  read -r o r <<< "$(interleaved "\"$app\" \"$large\" -c" "sqlite3 \"$large\" < \"$data/report.sql\"")"
  bench_ratio "console report (wortholm5 -c), 100,000 items (CPU, process)" "$o" "$r" sqlite3 1.2
  read -r o r <<< "$(interleaved "\"$cli\" report --json \"$large\"" "sqlite3 \"$large\" < \"$data/report_json.sql\"")"
  bench_ratio "wortholm-cli report --json, 100,000 items (CPU, process)" "$o" "$r" sqlite3 1.2
  read -r o r <<< "$(interleaved "\"$cli\" lessons \"$large\"" "sqlite3 \"$large\" < \"$data/lessons.sql\"")"
  bench_ratio "wortholm-cli lessons, 100,000 items (CPU, process)" "$o" "$r" sqlite3 1.2
  read -r o r <<< "$(interleaved "\"$cli\" check \"$large\"" "sqlite3 \"$large\" < \"$data/check.sql\"")"
  bench_ratio "wortholm-cli check, 100,000 items (CPU, process)" "$o" "$r" sqlite3 1.2
  read -r o r <<< "$(interleaved "\"$cli\" export-csv \"$large\" \"$data/export-ours.csv\" --overwrite" \
    "sqlite3 \"$large\" < \"$data/export.sql\"")"
  bench_ratio "wortholm-cli export-csv, 100,000 items (CPU, process)" "$o" "$r" sqlite3 1.2

  # import-csv: rows of the large file into a fresh empty file, against the
  # tool's .import written into the same tables (as the dialog's row does).
  sqlite3 -csv "$large" "select Name, Language1, Language2, Comment from Vocabulary, Lessons
    where Vocabulary.LessonsID = Lessons.LessonsID order by VocabularyID" > "$data/cli-rows.csv"
  bench_generate "$build" "$data/empty-import.vok5" 0 0 0
  sed "s|\.import --csv .* ImportRows|.import --csv $data/cli-rows.csv ImportRows|" "$data/import_vok5.sql" \
    > "$data/cli-import.sql" 2>/dev/null || true
  local oi=() ri=() i
  for ((i = 0; i < runs; i++)); do
    cp "$data/empty-import.vok5" "$data/cli-import-ours.vok5"
    oi+=("$(bench_cpu_ms "$cli" import-csv "$data/cli-import-ours.vok5" "$data/cli-rows.csv" --lesson-column 1 \
      --language1-column 2 --language2-column 3 --comment-column 4 --separator comma)")
    cp "$data/empty-import.vok5" "$data/cli-import-tool.vok5"
    ri+=("$(bench_cpu_ms sqlite3 "$data/cli-import-tool.vok5" -init "$data/cli-import.sql" .quit)")
  done
  bench_ratio "wortholm-cli import-csv, 100,000 rows (CPU, process)" "$(bench_median "${oi[@]}")" \
    "$(bench_median "${ri[@]}")" "sqlite3 .import+insert" 1.2
  bench_limit "wortholm-cli import-csv, peak memory" "$(bench_peak_mb "$cli" import-csv "$data/cli-import-ours.vok5" \
    "$data/cli-rows.csv" --lesson-column 1 --language1-column 2 --language2-column 3 --separator comma)" MB 150

  # merge: the files and the SQL of the merge benchmark.
  local om=() rm_=()
  for ((i = 0; i < runs; i++)); do
    om+=("$(bench_cpu_ms "$cli" merge "$data/cli-merge.vok5" "$data/merge-a.vok5" "$data/merge-b.vok5" --overwrite)")
    rm -f "$data/cli-merge-tool.vok5"
    rm_+=("$(bench_cpu_ms sqlite3 "$data/cli-merge-tool.vok5" -init "$data/merge_two_files.sql" .quit)")
  done
  bench_ratio "wortholm-cli merge, 2 x 100,000 items (CPU, process)" "$(bench_median "${om[@]}")" \
    "$(bench_median "${rm_[@]}")" sqlite3 1.2
  bench_limit "wortholm-cli merge, peak memory" "$(bench_peak_mb "$cli" merge "$data/cli-merge.vok5" \
    "$data/merge-a.vok5" "$data/merge-b.vok5" --overwrite)" MB 150
  rm -f "$data"/cli-import-*.vok5 "$data"/cli-merge*.vok5
}

# import-kvtml: the large file's items written by our own export-kvtml (made
# when missing or older than the file), imported into a fresh empty file,
# against import-csv of the same items' rows, run interleaved.
kvtml_rows() {
  echo "== KVTML import" >&2
  local kvtml=$data/items-100000.kvtml oi=() ok=() i
  if [ ! -f "$kvtml" ] || [ "$large" -nt "$kvtml" ]; then
    "$cli" export-kvtml "$large" "$kvtml" --overwrite > /dev/null || { bench_emit "KVTML file (not written)" - - - - MISSED; return; }
  fi
  [ -f "$data/cli-rows.csv" ] || sqlite3 -csv "$large" "select Name, Language1, Language2, Comment from Vocabulary,
    Lessons where Vocabulary.LessonsID = Lessons.LessonsID order by VocabularyID" > "$data/cli-rows.csv"
  bench_generate "$build" "$data/empty-import.vok5" 0 0 0
  for ((i = 0; i < runs; i++)); do
    cp "$data/empty-import.vok5" "$data/kvtml-import-csv.vok5"
    oi+=("$(bench_cpu_ms "$cli" import-csv "$data/kvtml-import-csv.vok5" "$data/cli-rows.csv" --lesson-column 1 \
      --language1-column 2 --language2-column 3 --comment-column 4 --separator comma)")
    cp "$data/empty-import.vok5" "$data/kvtml-import-ours.vok5"
    ok+=("$(bench_cpu_ms "$cli" import-kvtml "$data/kvtml-import-ours.vok5" "$kvtml")")
  done
  bench_ratio "wortholm-cli import-kvtml, 100,000 entries (CPU, process)" "$(bench_median "${ok[@]}")" \
    "$(bench_median "${oi[@]}")" "import-csv" 2
  cp "$data/empty-import.vok5" "$data/kvtml-import-ours.vok5"
  bench_limit "wortholm-cli import-kvtml, peak memory" \
    "$(bench_peak_mb "$cli" import-kvtml "$data/kvtml-import-ours.vok5" "$kvtml")" MB 250
  rm -f "$data"/kvtml-import-*.vok5
}

html_rows() {
  echo "== HTML export" >&2
  WH_BENCH_FILE=$large WH_BENCH_HTML_OUT=$data/export.html "$build/bench/export_html_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv \
    > "$data/export-html.csv" 2> "$data/export-html.log"
  local ours ref
  ours=$(awk -F, '$1 == "\"BM_ExportHtml_median\"" { t = $4; u = $5;
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.1f", t }' \
      "$data/export-html.csv")
  # The tool does what the export window does: it lists the lessons with
  # their counts, reads the grid's eight fields of every item in lesson order
  # (held in memory, as the window holds its grid) and writes three of them as
  # an HTML table.
  { head -1 "$src/bench/sql/lesson_table.sql"
    printf '.mode html\n.once %s\n' "$data/export-sqlite3.html"
    echo "with grid as materialized (select Vocabulary.LessonsID, Language1, Language2, Synonyms1, Synonyms2,"
    echo "  Pronunciation1, Pronunciation2, Comment from Vocabulary, Lessons"
    echo "  where Vocabulary.LessonsID = Lessons.LessonsID order by Name asc, VocabularyID asc)"
    echo "select Language1, Language2, Comment from grid;"; } > "$data/export_html.sql"
  local r=()
  for ((i = 0; i < runs; i++)); do
    r+=($(( $(bench_cpu_ms sqlite3 "$large" -init "$data/export_html.sql" .quit) - $(bench_cpu_ms sqlite3 "$large" .quit) )))
  done
  bench_ratio "HTML export, 100,000 items (CPU)" "${ours:-0}" "$(bench_median "${r[@]}")" sqlite3 1.2
}

part run-benchmarks
part run-dashboard-benchmark
part run-exchange-benchmarks
part run-merge-benchmark
part run-search-benchmark
part run-editor-benchmarks
part run-multieditor-benchmark
part run-preview-memory
part run-long-text-benchmark
part run-anki-benchmark
cli_rows
kvtml_rows
html_rows
part run-startup-benchmark

# ---- the table ----
{
  echo "| operation | ours | reference | ratio | target | result |"
  echo "|---|---:|---:|---:|---:|---|"
  awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6 }' "$WH_BENCH_ROWS"
} > "$build/bench/results.md"
printf '%-60s %14s %30s %7s %10s  %s\n' operation ours reference ratio target result
awk -F'\t' '{ printf "%-60s %14s %30s %7s %10s  %s\n", $1, $2, $3, $4, $5, $6 }' "$WH_BENCH_ROWS"
echo "Written to $build/bench/results.md"
missed=$(awk -F'\t' '$6 != "ok"' "$WH_BENCH_ROWS" | wc -l)
if [ "$missed" -gt 0 ]; then
  echo "$missed rows MISSED their target" >&2
  exit 1
fi
