#!/usr/bin/env bash
# Start-up of wortholm5 under a virtual display (Xvfb), with
# WORTHOLM_QUIT_AFTER_PAINT=1: to the start page's first paint, and to the
# painted dashboard of the 100,000-item file named on the command line,
# against bench/bare_window (a bare Qt Widgets window of the same size that
# quits after its first paint). Runs are interleaved (ours, bare, ours, ...);
# medians of 7 of wall time from process start to exit, CPU time beside.
# Targets: start page at most 1.5x the bare window, dashboard at most 2.5x
# and under 80 MB peak memory. A fresh user directory each run: no recent
# files, sound as a learner has it.
#   bench/run-startup-benchmark.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$(cd "${1:-build}" && pwd)
data=$build/bench-data
large=$data/items-100000.vok5
mkdir -p "$data"
bench_generate "$build" "$large" 100000 200 20000
command -v xvfb-run >/dev/null || { echo "xvfb-run missing" >&2; exit 1; }

if [ -z "${WH_STARTUP_IN_XVFB:-}" ]; then
  # One display for every run, so its own start is measured by neither side.
  export WH_STARTUP_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

runs=${WH_STARTUP_RUNS:-7}
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
# The audio library starts on its silent driver: a machine without a sound
# device would otherwise stop every run at the audio error box.
export QT_QPA_PLATFORM=xcb WORTHOLM_QUIT_AFTER_PAINT=1 SDL_AUDIODRIVER=dummy

timed() {  # command... -> "wall_ms cpu_ms"
  local TIMEFORMAT='%3R %3U %3S' out
  out=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
  awk '{ printf "%.0f %.0f\n", $1 * 1000, ($2 + $3) * 1000 }' <<< "$out"
}
fresh_user() { rm -rf "$user"/*; }

declare -a start_w start_c dash_w dash_c bare_w bare_c
"$build/bench/bare_window" 900 750 >/dev/null 2>&1 || true   # warm the file cache once
for ((i = 0; i < runs; i++)); do
  read -r w c <<< "$(timed "$build/bench/bare_window" 900 750)"; bare_w+=("$w"); bare_c+=("$c")
  fresh_user
  read -r w c <<< "$(timed "$build/wortholm5" -u "$user")"; start_w+=("$w"); start_c+=("$c")
  read -r w c <<< "$(timed "$build/bench/bare_window" 900 750)"; bare_w+=("$w"); bare_c+=("$c")
  fresh_user
  read -r w c <<< "$(timed "$build/wortholm5" "$large" -u "$user")"; dash_w+=("$w"); dash_c+=("$c")
done
fresh_user
peak=$(bench_peak_mb "$build/wortholm5" "$large" -u "$user")

bare=$(bench_median "${bare_w[@]}")
printf 'CPU ms: bare %s, start page %s, dashboard %s\n' "$(bench_median "${bare_c[@]}")" \
  "$(bench_median "${start_c[@]}")" "$(bench_median "${dash_c[@]}")" >&2
bench_ratio "start-up to the painted start page (wall; CPU $(bench_median "${start_c[@]}") ms)" \
  "$(bench_median "${start_w[@]}")" "$bare" "bare window" 1.5
bench_ratio "start-up to the painted dashboard, 100,000 items (wall; CPU $(bench_median "${dash_c[@]}") ms)" \
  "$(bench_median "${dash_w[@]}")" "$bare" "bare window" 2.5
bench_limit "start-up to the dashboard, 100,000 items, peak memory" "$peak" MB 80
exit $bench_failed
