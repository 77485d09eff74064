#!/usr/bin/env bash
# The folder window on two folders of 100,000 entries each, beside the headless text
# report of the same pair in the same run: wall time and peak memory of opening the
# window (offscreen, painted once) and of `vel --report=text --output=/dev/null`,
# best of three; then the time of a sort by each column and what a step of scrolling
# paints. Usage: bash bench/folderwindow.sh [build-dir] [entries]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
entries=${2:-100000}
bench="$build/bench/folderwindow_bench"
vel="$build/app/vel"
[ -x "$vel" ] || vel="$build/vel"
[ -x "$bench" ] && [ -x "$vel" ] || { echo "build $bench and $vel first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velwindowbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME"

source bench/measure.sh

echo "generating two folders of $entries entries in $work"
"$bench" gen "$work" "$entries"
ls -f "$work/left" "$work/right" >/dev/null # warm the cache
measure "headless report" "$vel" --report=text --output=/dev/null "$work/left" "$work/right"
measure "window" "$bench" open "$work/left" "$work/right"
awk -v r="$headless_report_s" -v w="$window_s" -v rk="$headless_report_k" -v wk="$window_k" \
  'BEGIN { printf "ratio window/report: wall %.2f, memory %.2f (target <= 1.5 each)\n", w / r, wk / rk }'
"$bench" sorts "$work/left" "$work/right" | sed 's/^/  /'
