#!/usr/bin/env bash
# The windows in a real X server (Xvfb with openbox), as a user starts them: `vel A B`
# until the main window's title names the comparison (it is set when the comparison has
# ended; "Vel - [title]" while it is maximised), beside `vel --report=text` of the same
# pair, in the same run, first on the machine as it is ("quiet"), then with a busy loop
# on every core ("loaded"). Inputs:
# the 1,000,000-line pair of bench/engine.sh (seed 7) and two folders of 100,000
# entries (bench/folderwindow.sh). Median of three runs each; the ratios count.
# Usage: bench/xwindow.sh [build-dir] [display]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
display=${2:-:40}
runs=3
engine="$build/bench/engine_bench"
folders="$build/bench/folderwindow_bench"
vel="$build/app/vel"
[ -x "$vel" ] || vel="$build/vel"
for f in "$engine" "$folders" "$vel"; do
  [ -x "$f" ] || { echo "build $f first" >&2; exit 2; }
done
for t in Xvfb openbox xdotool; do
  command -v "$t" >/dev/null || { echo "needs $t" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velxbench.XXXXXX")
pids=()
load=()
stop_load() { [ ${#load[@]} -eq 0 ] || kill "${load[@]}" 2>/dev/null || true; load=(); }
cleanup() {
  stop_load
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"
unset QT_QPA_PLATFORM

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

echo "generating the 1,000,000-line pair and two folders of 100,000 entries in $work"
"$engine" gen text "$work" 7 >/dev/null
"$folders" gen "$work" 100000 >/dev/null
cat "$work/a.txt" "$work/b.txt" >/dev/null
ls -f "$work/left" "$work/right" >/dev/null

now() { date +%s%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

headless() { # seconds of the headless text report of the pair
  local t0 t1
  t0=$(now)
  "$vel" --report=text --output=/dev/null "$1" "$2" >/dev/null 2>&1 || true
  t1=$(now)
  seconds "$t0" "$t1"
}

windowed() { # seconds from the start of `vel A B` to the title "Vel - <title>"
  local t0 t1 pid
  t0=$(now)
  DISPLAY=$display "$vel" "$1" "$2" >/dev/null 2>&1 &
  pid=$!
  until DISPLAY=$display xdotool search --name "^Vel - \\[?.*$3\\]?\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "vel ended before its title showed" >&2; exit 1; }
    sleep 0.02
  done
  t1=$(now)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  seconds "$t0" "$t1"
}

case_row() { # label first second title
  local h=() w=() i hm wm
  for i in $(seq $runs); do
    h+=("$(headless "$2" "$3")")
    w+=("$(windowed "$2" "$3" "$4")")
  done
  hm=$(echo "${h[*]}" | median)
  wm=$(echo "${w[*]}" | median)
  awk -v l="$1" -v h="$hm" -v w="$wm" -v c="$condition" -v la="$(cut -d' ' -f1 /proc/loadavg)" \
    'BEGIN { printf "%-7s %-14s headless %6.2f s  window %6.2f s  ratio x%.2f (target <= 1.5)  load %s\n", c, l, h, w, w / h, la }'
}

run_all() {
  case_row "file window" "$work/a.txt" "$work/b.txt" 'b\.txt'
  case_row "folder window" "$work/left" "$work/right" 'right'
}

condition=quiet
run_all
condition=loaded
for _ in $(seq "$(nproc)"); do (while :; do :; done) & load+=($!); done
sleep 1
run_all
stop_load
