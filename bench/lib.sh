# Sourced by the benchmark scripts: every result becomes one row of the table
# that bench/run-all.sh prints and writes to BUILD_DIR/bench/results.md. Rows
# go to the file named by WH_BENCH_ROWS (when set) as tab-separated fields:
# operation, ours, reference, ratio, target, verdict.

bench_failed=0

bench_emit() {  # operation, ours, reference, ratio, target, verdict
  [ "$6" = ok ] || bench_failed=1
  if [ -n "${WH_BENCH_ROWS:-}" ]; then printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >> "$WH_BENCH_ROWS"; fi
  printf '%-56s %14s %26s %7s %9s  %s\n' "$@"
}

# Our median against a reference measured in the same run; at most max times it.
bench_ratio() {  # operation, ours, reference, reference name, max ratio, [unit, default ms]
  local unit=${6:-ms} ratio verdict
  ratio=$(awk -v o="$2" -v c="$3" 'BEGIN { if (c > 0) printf "%.2f", o / c; else print "inf" }')
  verdict=$(awk -v r="$ratio" -v t="$5" 'BEGIN { print (r != "inf" && r + 0 <= t ? "ok" : "MISSED") }')
  bench_emit "$1" "$2 $unit" "$3 $unit $4" "$ratio" "<= ${5}x" "$verdict"
}

# A value that must stay under a limit (memory, wall time a learner notices).
bench_limit() {  # operation, value, unit, limit
  local verdict
  verdict=$(awk -v v="$2" -v l="$4" 'BEGIN { print (v + 0 < l + 0 ? "ok" : "MISSED") }')
  bench_emit "$1" "$2 $3" "-" "-" "< $4 $3" "$verdict"
}

# Median of the numbers given as arguments.
bench_median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# CPU time (user + system) in ms of one run of a command; its output is dropped.
bench_cpu_ms() {
  local TIMEFORMAT='%3U %3S' out
  out=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
  awk '{ printf "%.0f", ($1 + $2) * 1000 }' <<< "$out"
}

# Peak resident memory in MB of one run of a command.
bench_peak_mb() {
  local log
  log=$(mktemp)
  /usr/bin/time -v "$@" > /dev/null 2> "$log" || true
  awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); printf "%.1f", $2 / 1024 }' "$log"
  rm -f "$log"
}

# Makes the generated vocabulary file when missing or older than the generator.
bench_generate() {  # build dir, file, items, lessons, statistics, [seed]
  if [ ! -f "$2" ] || [ "$1/generate_vocabulary" -nt "$2" ]; then
    "$1/generate_vocabulary" "$2" --items "$3" --lessons "$4" --statistics "$5" ${6:+--seed "$6"} >/dev/null
  fi
}
