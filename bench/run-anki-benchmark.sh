#!/usr/bin/env bash
# Times "wortholm-cli import-apkg" of a generated Anki package of 100,000
# notes (200 decks, a little HTML in the fields, a third of the cards
# reviewed) into an empty vocabulary file against "wortholm-cli import-csv"
# of the same rows (lesson, language 1, language 2 as the package's reader
# makes them), both as whole processes in CPU time, interleaved, medians of
# 5. Target: at most 2x the CSV import; the package in the older form
# (collection.anki21) and in the newer, zstd-compressed one.
#   bench/run-anki-benchmark.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
data=$build/bench-data
mkdir -p "$data"
cli=$build/wortholm-cli
runs=${WH_BENCH_RUNS:-5}
for form in older newer; do
  package=$data/anki-100000-$form.apkg
  if [ ! -f "$package" ] || [ "$build/generate_anki_package" -nt "$package" ]; then
    flag=()
    [ "$form" = newer ] && flag=(--newer)
    "$build/generate_anki_package" "$package" --notes 100000 --decks 200 --csv "$data/anki-100000.csv" "${flag[@]}"
  fi
done
bench_generate "$build" "$data/empty-import.vok5" 0 0 0

for form in older newer; do
  echo "Importing the $form Anki package..." >&2
  ours=() reference=()
  for ((i = 0; i < runs; i++)); do
    cp "$data/empty-import.vok5" "$data/anki-ours.vok5"
    ours+=("$(bench_cpu_ms "$cli" import-apkg "$data/anki-ours.vok5" "$data/anki-100000-$form.apkg")")
    cp "$data/empty-import.vok5" "$data/anki-csv.vok5"
    reference+=("$(bench_cpu_ms "$cli" import-csv "$data/anki-csv.vok5" "$data/anki-100000.csv" --lesson-column 1 \
      --language1-column 2 --language2-column 3 --separator comma)")
  done
  # Both imports must have written the same items, or the ratio means nothing.
  count() { sqlite3 "$1" "select count(*) from Vocabulary"; }
  if [ "$(count "$data/anki-ours.vok5")" != 100000 ] || [ "$(count "$data/anki-csv.vok5")" != 100000 ]; then
    echo "an import did not write 100,000 items" >&2
    exit 1
  fi
  name="collection.anki21"
  [ "$form" = newer ] && name="collection.anki21b"
  bench_ratio "wortholm-cli import-apkg, 100,000 notes ($name, CPU, process)" "$(bench_median "${ours[@]}")" \
    "$(bench_median "${reference[@]}")" "import-csv" 2
done
bench_limit "wortholm-cli import-apkg, peak memory" "$(bench_peak_mb "$cli" import-apkg "$data/anki-ours.vok5" \
  "$data/anki-100000-newer.apkg")" MB 200
rm -f "$data"/anki-ours.vok5 "$data"/anki-csv.vok5
exit $bench_failed
