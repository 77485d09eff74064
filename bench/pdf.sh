#!/usr/bin/env bash
# The PDF pages of a 1,000,000-line comparison under OnlyDiff beside the headless text
# report of the same pair in the same run (the same settings, both written to a file).
# Prints wall times (best of three), peak memory, the page count and the ratios.
#   bash bench/pdf.sh [BUILD_DIR] [SEED]
# The pair is the engine benchmark's (bench/engine.sh), so bench/engine_bench must be
# built (it is with the default configuration).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
vel="$build/vel"
[ -x "$vel" ] || vel="$build/app/vel"
engine="$build/bench/engine_bench"
[ -x "$vel" ] || { echo "pdf.sh: build vel in $build first" >&2; exit 2; }
[ -x "$engine" ] || { echo "pdf.sh: build $engine first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/vel-pdf-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

source bench/measure.sh

"$engine" gen text "$work" "$seed" >/dev/null
echo "pair: $(wc -l <"$work/a.txt") and $(wc -l <"$work/b.txt") lines, OnlyDiff on"
only=(--set Option/OnlyDiff=1)
measure "text report" "$vel" --report=text "${only[@]}" --output="$work/report.txt" \
  "$work/a.txt" "$work/b.txt"
measure "pdf" "$vel" --report=pdf "${only[@]}" --output="$work/report.pdf" \
  "$work/a.txt" "$work/b.txt"
pages=$(command -v pdfinfo >/dev/null && pdfinfo "$work/report.pdf" | awk '/^Pages:/ { print $2 }')
echo "pdf: ${pages:-?} pages, $(du -h "$work/report.pdf" | cut -f1)"
awk -v t="$text_report_s" -v p="$pdf_s" -v tk="$text_report_k" -v pk="$pdf_k" 'BEGIN {
  printf "ratio pdf/text (wall):   %.2f (target <= 3)\n", (t > 0 ? p / t : 0)
  printf "ratio pdf/text (memory): %.2f (target <= 1.5)\n", (tk > 0 ? pk / tk : 0) }'
