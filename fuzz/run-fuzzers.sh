#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for a number of seconds each on
# its seeds, one after the other:
#   fuzz/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# New inputs go to BUILD_DIR/fuzz-corpus/TARGET, never into the repository;
# a finding is kept as BUILD_DIR/fuzz-findings/TARGET-crash-... and makes the
# script exit non-zero after the others have run.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(csv vok2 rules po ini answer icon_text character_lists vocabulary_file kvtml apkg)
fi

# Leak reports stay on: a reader that loses memory on hostile input is a
# finding. The catalogue target takes full stacks (slow), so the suppressions
# can tell libgettextpo's own leaks apart.
asan_options=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# Targets that write files (INI, catalogues, vocabulary files) sync them;
# in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

failed=()
for t in "${targets[@]}"; do
  program="$build/fuzz/fuzz_$t"
  corpus="$build/fuzz-corpus/$t"
  mkdir -p "$corpus" "$build/fuzz-findings"
  seeds=()
  for dir in "$here/corpus/$t" "$build/fuzz/seeds/$t"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/fuzz-findings/$t-")
  [ -f "$here/dict/$t.dict" ] && options+=(-dict="$here/dict/$t.dict")
  echo "== fuzz_$t for ${seconds}s"
  export ASAN_OPTIONS=$asan_options
  [ "$t" = po ] && export ASAN_OPTIONS=$asan_options:fast_unwind_on_malloc=0
  if ! "$program" "${options[@]}" "$corpus" "${seeds[@]}" >"$build/fuzz-findings/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 40 "$build/fuzz-findings/$t.log"
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^Done|^#[0-9]+ *DONE' "$build/fuzz-findings/$t.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets with findings: ${failed[*]} (inputs in $build/fuzz-findings/)" >&2
  exit 1
fi
