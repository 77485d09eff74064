#!/usr/bin/env bash
# The text report of a 1,000,000-line comparison written to /dev/null, beside GNU diff
# on the same pair in the same run; the HTML page of the same pair beside the text report
# (with and without OnlyDiff); the patch beside diff -u. Prints wall times (best of
# three), peak memory and the ratios.
#   bash bench/report.sh [BUILD_DIR]
# The pair is the engine benchmark's (seed 7) when bench/engine_bench is built, else one
# generated here from a fixed seed (about one line in fifty changed, inserted or
# deleted, and a moved block of 2,000 lines).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
vel="$build/app/vel"
[ -x "$vel" ] || vel="$build/vel"
[ -x "$vel" ] || { echo "report.sh: build $vel first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/vel-report-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
lines=${VEL_BENCH_LINES:-1000000}

# The engine benchmark's own pair when it is built (bench/engine.sh uses the same);
# otherwise a pair made here from a fixed seed.
engine="$build/bench/engine_bench"
if [ -x "$engine" ]; then
  "$engine" gen text "$work" 7 >/dev/null
else
  awk -v n="$lines" -v seed=20240501 -v a="$work/a.txt" -v b="$work/b.txt" '
  BEGIN {
    srand(seed)
    moveFrom = int(n * 0.2); moveTo = int(n * 0.7); moveLen = 2000
    for (i = 1; i <= n; i++) {
      line = sprintf("%07d\tvalue=%d name=item%d\tsome ordinary text of a line", i, int(rand() * 100000), i % 977)
      print line > a
      if (i >= moveFrom && i < moveFrom + moveLen) { moved[i - moveFrom] = line; continue }
      if (i == moveTo) for (k = 0; k < moveLen; k++) print moved[k] > b
      r = rand()
      if (r < 0.007) continue
      if (r < 0.014) print line " (changed)" > b
      else if (r < 0.020) { print line > b; print "inserted " i > b }
      else print line > b
    }
  }'
fi

source bench/measure.sh

export XDG_CONFIG_HOME="$work/config"
echo "pair: $lines lines, $(du -h "$work/a.txt" | cut -f1) each"
measure "diff" diff "$work/a.txt" "$work/b.txt"
measure "vel report" "$vel" --report=text "$work/a.txt" "$work/b.txt"
measure "vel report onlydiff" "$vel" --report=text --set Option/OnlyDiff=1 "$work/a.txt" "$work/b.txt"
measure "diff -u" diff -u "$work/a.txt" "$work/b.txt"
measure "vel patch" "$vel" --report=patch "$work/a.txt" "$work/b.txt"
measure "vel html onlydiff" "$vel" --report=html --set Option/OnlyDiff=1 "$work/a.txt" "$work/b.txt"
measure "vel html" "$vel" --report=html "$work/a.txt" "$work/b.txt"
if [ -x "$engine" ]; then
  measure "comparison alone" "$engine" compare "$work/a.txt" "$work/b.txt" 0
  echo "report memory over the comparison alone: $((vel_report_k - comparison_alone_k)) KiB"
fi
awk -v d="$diff_s" -v v="$vel_report_s" -v dk="$diff_k" -v vk="$vel_report_k" 'BEGIN {
  t = (d > 0 ? v / d : 0); m = (dk > 0 ? vk / dk : 0)
  printf "report/diff: time %.2f (target <= 1.0: %s), memory %.2f (target <= 1.5: %s)\n",
    t, (t <= 1.0 ? "met" : "NOT met"), m, (m <= 1.5 ? "met" : "NOT met") }'
echo "report memory over the comparison (full report minus only-differences report):" \
  "$((vel_report_k - vel_report_onlydiff_k)) KiB"
awk -v t="$vel_report_onlydiff_s" -v h="$vel_html_onlydiff_s" -v tk="$vel_report_onlydiff_k" \
  -v hk="$vel_html_onlydiff_k" 'BEGIN {
  printf "html/text under OnlyDiff: time %.2f, memory %.2f (target <= 1.5 each)\n",
    (t > 0 ? h / t : 0), (tk > 0 ? hk / tk : 0) }'
awk -v tk="$vel_report_k" -v hk="$vel_html_k" -v t="$vel_report_s" -v h="$vel_html_s" 'BEGIN {
  printf "html/text, every row: memory %.2f (target <= 1.2), time %.2f\n",
    (tk > 0 ? hk / tk : 0), (t > 0 ? h / t : 0) }'
