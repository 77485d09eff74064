#!/usr/bin/env bash
# The file comparison window beside the headless report, in the same run, on the
# 1,000,000-line pair of bench/engine.sh (seed 7): opening the pair in the window on the
# offscreen platform (the request to the first full paint; the whole process too) and
# `vel --report=text --output=/dev/null` of the same pair; then the paint time of a pane
# at rows 0, 500,000 and the last, and while paging through the whole comparison.
# Wall time best of three, peak memory from /usr/bin/time; the ratios count.
# Usage: bench/filewindow.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
engine="$build/bench/engine_bench"
window="$build/bench/filewindow_bench"
vel="$build/app/vel"
[ -x "$vel" ] || vel="$build/vel"
for f in "$engine" "$window" "$vel"; do
  [ -x "$f" ] || { echo "build $f first" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velwindowbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen

timed() { # prints "seconds peak-KiB" of "$@": the best time of three runs, the larger peak
  local best="" secs kib
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || true
    read -r secs kib < <(tail -n 1 "$work/time")
    # the figures printed by the fastest run are the ones kept
    if [ -z "$best" ] || awk -v b="${best%% *}" -v s="$secs" 'BEGIN { exit !(s < b) }'; then
      cp "$work/out" "$work/last-out"
    fi
    best=$(awk -v b="$best" -v s="$secs" -v k="$kib" 'BEGIN { split(b, x, " ");
      t = (b == "" || s < x[1]) ? s : x[1]; m = (b == "" || k > x[2]) ? k : x[2]; print t, m }')
  done
  echo "$best"
}
figure() { awk -v n="$1" '$1 == n { print $2 }' "$work/last-out"; }

echo "generating the 1,000,000-line pair (seed $seed) in $work"
"$engine" gen text "$work" "$seed" >/dev/null
cat "$work/a.txt" "$work/b.txt" >/dev/null

h=$(timed "$vel" --report=text --output=/dev/null "$work/a.txt" "$work/b.txt")
w=$(timed "$window" --open-only "$work/a.txt" "$work/b.txt")
open_ms=$(figure open_to_paint_ms)
# The same opening with the character marks switched off, from a settings file of its own.
mkdir -p "$work/nomarks/Teralune Lab"
printf '[Option]\nInlineDiff=0\n' >"$work/nomarks/Teralune Lab/Vel.conf"
# On a shared machine the two are run in turn, five times each, and each keeps its best.
open_on_ms=""; open_off_ms=""
for _ in 1 2 3 4 5; do
  for marks in on off; do
    if [ "$marks" = on ]; then cfg="$work/config"; else cfg="$work/nomarks"; fi
    XDG_CONFIG_HOME="$cfg" "$window" --open-only "$work/a.txt" "$work/b.txt" >"$work/last-out" 2>"$work/err"
    ms=$(figure open_to_paint_ms)
    if [ "$marks" = on ]; then
      open_on_ms=$(awk -v b="$open_on_ms" -v m="$ms" 'BEGIN { print (b == "" || m < b) ? m : b }')
    else
      open_off_ms=$(awk -v b="$open_off_ms" -v m="$ms" 'BEGIN { print (b == "" || m < b) ? m : b }')
    fi
  done
done
awk -v h="$h" -v w="$w" -v o="$open_ms" 'BEGIN { split(h, x, " "); split(w, y, " ");
  printf "headless report          %6.2f s %8.1f MB\n", x[1], x[2] / 1024
  printf "window, whole process    %6.2f s %8.1f MB   time x%.2f  memory x%.2f (target <= 1.3)\n",
    y[1], y[2] / 1024, y[1] / x[1], y[2] / x[2]
  printf "window, request to paint %6.2f s               time x%.2f\n", o / 1000, o / 1000 / x[1] }'
awk -v o="$open_on_ms" -v f="$open_off_ms" 'BEGIN {
  printf "character marks on/off:  request to paint %.3f s / %.3f s  x%.2f (target <= 1.05; best of five each, in turn)\n",
    o / 1000, f / 1000, o / f }'

"$window" "$work/a.txt" "$work/b.txt" >"$work/last-out" 2>"$work/err"
echo "rows of the comparison: $(figure rows)"
echo "pane paints (median of 50, ms; target < 8; at the last row only that row is drawn; first: the paint that makes the rows' character marks):"
for n in first_paint_row_0_ms paint_row_0_ms first_paint_row_mid_ms paint_row_mid_ms paint_row_last_ms; do
  printf "  %-26s %8.3f\n" "$n" "$(figure $n)"
done
r0=$(figure paint_row_0_ms); rl=$(figure paint_row_last_ms); rm_=$(figure paint_row_mid_ms)
awk -v a="$r0" -v b="$rm_" -v c="$rl" 'BEGIN { printf "  ratio middle/row 0 %.2f, last/row 0 %.2f\n", b / a, c / a }'
echo "paging through the whole comparison (every page drawn; a sample of window repaints, both panes and the strip):"
for n in paging_pages paging_p99_pane_draw_ms paging_worst_pane_draw_ms window_pages_sampled window_worst_page_ms pane_width_px pane_rows; do
  printf "  %-26s %8.3f\n" "$n" "$(figure $n)"
done

echo "merging: one change block copied to the right, up to the next paint, beside opening the pair:"
"$window" --merge "$work/a.txt" "$work/b.txt" >"$work/last-out" 2>"$work/err"
awk -v o="$(figure open_to_paint_ms)" -v c="$(figure copy_to_paint_ms)" -v u="$(figure undo_to_paint_ms)" 'BEGIN {
  printf "  1,000,000 lines: open %8.1f ms  copy %8.1f ms  undo %8.1f ms  copy/open x%.2f (target <= 1.2)\n",
    o, c, u, c / o }'
awk -v s="$(figure history_steps)" -v c="$(figure comparison_kib)" -v m="$(figure merge_and_history_kib)" \
  -v h="$(figure history_kib)" 'BEGIN {
  printf "  %d undoable steps: sides and history %.1f MB (history %.1f MB) beside the comparison %.1f MB, x%.2f (target <= 2)\n",
    s, m / 1024, h / 1024, c / 1024, m / c }'
mkdir -p "$work/small"
"$engine" gen text "$work/small" "$seed" 10000 >/dev/null
"$window" --merge "$work/small/a.txt" "$work/small/b.txt" >"$work/last-out" 2>"$work/err"
awk -v o="$(figure open_to_paint_ms)" -v c="$(figure copy_to_paint_ms)" -v u="$(figure undo_to_paint_ms)" 'BEGIN {
  printf "  10,000 lines:    open %8.1f ms  copy %8.1f ms  undo %8.1f ms  (target < 50 ms)\n", o, c, u }'

echo "lines of a megabyte: a pane paint of 40 such changed rows beside 40 changed rows of 200 characters (ms; target < 8; first: the paint that makes the marks):"
awk 'BEGIN { s = "x"; while (length(s) < 1048576) s = s s;
  for (i = 0; i < 40; i++) { print i s > "'"$work"'/la.txt"; print i "y" s > "'"$work"'/lb.txt" }
  # changed lines of words: a word replaced, a number changed and a word inserted
  w = ""; for (k = 0; length(w) < 200; k++) w = w "word" k " " (k * 37) " "
  w = substr(w, 1, 200)
  for (i = 0; i < 40; i++) { v = w; sub(/word3 /, "changed3 ", v); sub(/ 74 /, " 75 ", v)
    sub(/word9 /, "word9 inserted ", v)
    print i " " w > "'"$work"'/sa.txt"; print i " " substr(v, 1, 200) > "'"$work"'/sb.txt" } }'
"$window" "$work/sa.txt" "$work/sb.txt" >"$work/last-out" 2>"$work/err"
short=$(figure paint_row_0_ms); short1=$(figure first_paint_row_0_ms)
"$window" "$work/la.txt" "$work/lb.txt" >"$work/last-out" 2>"$work/err"
long=$(figure paint_row_0_ms); long1=$(figure first_paint_row_0_ms)
awk -v s="$short" -v l="$long" -v s1="$short1" -v l1="$long1" 'BEGIN {
  printf "  200-character rows %8.3f (first %8.3f)   1 MB rows %8.3f (first %8.3f)   ratio x%.2f\n", s, s1, l, l1, l / s }'
