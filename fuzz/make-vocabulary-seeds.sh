#!/usr/bin/env bash
# Seeds for the vocabulary file target, made from our demo SQL with small
# pages so the fuzzer's inputs stay a few kilobytes:
#   make-vocabulary-seeds.sh SQLITE3 DEMO_SQL OUT_DIR
set -euo pipefail
sqlite3=$1 demo=$2 out=$3
mkdir -p "$out"
rm -f "$out"/*.vok5

# The whole demo file.
{ echo "PRAGMA page_size=512;"; cat "$demo"; echo "VACUUM;"; } | "$sqlite3" -bail "$out/demo.vok5"

# Only the tables, one lesson, one item, one phase.
{ echo "PRAGMA page_size=512;"; grep '^CREATE TABLE' "$demo"
  cat <<'SQL'
INSERT INTO Settings (Name, Value) VALUES ('Title', 'Seed'), ('DescriptionLanguage1', 'English'),
  ('DescriptionLanguage2', 'German'), ('Separator', ';');
INSERT INTO Lessons (Name) VALUES ('One');
INSERT INTO Vocabulary (LessonsID, Language1, Language2, Box12, Box21, LastLearned12)
  VALUES (1, 'go', 'gehen', 4, 5, '2024-01-02 10:00:00');
INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, NumberWrong, NumberAccepted,
  Method, Type, QueryType, Direction) VALUES (1, '2024-01-02 10:00:00', 60, 1, 1, 0, 0, 1, 7, 1, 1);
VACUUM;
SQL
} | "$sqlite3" -bail "$out/small.vok5"

# The same in WAL mode and with an extra index, as other tools leave files.
cp "$out/small.vok5" "$out/small-wal.vok5"
"$sqlite3" -bail "$out/small-wal.vok5" "PRAGMA journal_mode=WAL; CREATE INDEX ByLesson ON Vocabulary(LessonsID);
  PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
rm -f "$out"/*-wal "$out"/*-shm
