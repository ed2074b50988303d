#!/usr/bin/env bash
# Texts of up to 1 MB in one line without a blank: the editor shows such an
# item, and the dashboard a file whose title and lesson name are that long,
# each within a second (medians of 3 runs, wall clock).
#   bench/run-long-text-benchmark.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
data=$build/bench-data
file=$data/long-texts.vok5
mkdir -p "$data"
command -v sqlite3 >/dev/null || { echo "sqlite3 command-line tool missing" >&2; exit 1; }
[ -n "${WH_KEEP_FILE:-}" ] || rm -f "$file"
"$build/generate_vocabulary" "$file" --items 0 --lessons 0 --statistics 0 >/dev/null
sqlite3 "$file" <<'SQL'
CREATE TEMP TABLE Texts (Length INTEGER, Text TEXT);
INSERT INTO Texts SELECT 60000, substr(replace(hex(zeroblob(30000)), '0', 'abcdefghij'), 1, 60000);
INSERT INTO Texts SELECT 1048576, substr(replace(hex(zeroblob(524288)), '0', 'abcdefghij'), 1, 1048576);
UPDATE Settings SET Value = (SELECT Text FROM Texts WHERE Length = 1048576) WHERE Name = 'Title';
INSERT INTO Lessons (Name) SELECT Text FROM Texts WHERE Length = 1048576;
INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, Pronunciation2,
  Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, Box21, LastLearned12,
  LastLearned21, Counter12, Counter21)
  SELECT 1, Text, 'zwei', 'drei', 'vier', 'fünf', 'sechs', 'sieben', '', '', '', 1, 1, '', '', 0, 0
  FROM Texts ORDER BY Length;
SQL

export WH_BENCH_FILE=$file QT_QPA_PLATFORM=offscreen
"$build/bench/long_text_ui_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2> "$data/long-text.log" > "$data/long-text.csv" || { cat "$data/long-text.log" >&2; exit 1; }

for name in "EditorShowsLongItem/1" "EditorShowsLongItem/2" "DashboardWithLongNames"; do
  t=$(awk -F, -v n="\"BM_${name}/iterations:1_median\"" '$1 == n { t = $3; u = $5;
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.0f", t }' \
      "$data/long-text.csv")
  [ -n "$t" ] || { echo "BM_$name missing" >&2; cat "$data/long-text.csv" >&2; exit 1; }
  case $name in
    */1) what="editor shows an item of 60,000 characters" ;;
    */2) what="editor shows an item of 1 MB" ;;
    *) what="dashboard with a 1 MB title and lesson name" ;;
  esac
  bench_limit "long texts: $what (wall)" "$t" ms 1000
done
[ -n "${WH_KEEP_FILE:-}" ] || rm -f "$file"
exit $bench_failed
