#!/usr/bin/env bash
# The file comparison beside GNU diff, in the same run, on seeded pairs:
#   1,000,000 lines (~42 MB each), every hundredth line changed, inserted or deleted
#   and one 500-line block moved far away: analysis types 0 (default) to 4;
#   200,000 lines of which half are blank or a lone "}" (the cost of repeated lines);
#   two 8 MiB binary files differing in 1% of their bytes (memory per input byte).
# Wall time (best of three) and peak memory from /usr/bin/time; the ratios count.
# Usage: bench/engine.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
bench="$build/bench/engine_bench"
[ -x "$bench" ] || { echo "build $bench first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velenginebench.XXXXXX")
trap 'rm -rf "$work"' EXIT

timed() { # prints "seconds peak-KB" of "$@": the best time of three runs, the larger peak
  local best=""
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>&1 || true
    # the figures come after "Command exited with non-zero status" when there is one
    best=$(tail -n 1 "$work/time" | awk -v best="$best" '{ split(best, b, " ");
      if (best == "" || $1 < b[1]) t = $1; else t = b[1];
      m = (best == "" || $2 > b[2]) ? $2 : b[2]; print t, m }')
  done
  echo "$best"
}

versus() { # label, file a, file b, analysis type
  local label=$1 a=$2 b=$3 type=$4 d v
  cat "$a" "$b" >/dev/null
  d=$(timed diff "$a" "$b")
  v=$(timed "$bench" compare "$a" "$b" "$type")
  echo "  vel: $(cat "$work/out")"
  awk -v l="$label" -v d="$d" -v v="$v" 'BEGIN { split(d, x, " "); split(v, y, " ");
    printf "%-22s diff %6.2f s %7.1f MB   vel %6.2f s %7.1f MB   time x%.2f  memory x%.2f\n",
      l, x[1], x[2] / 1024, y[1], y[2] / 1024, y[1] / x[1], y[2] / x[2] }'
}

echo "generating inputs (seed $seed) in $work"
"$bench" gen text "$work" "$seed"
"$bench" gen rep "$work" "$seed"
"$bench" gen bin "$work" "$seed"
for type in 0 1 2 3 4; do
  versus "1M lines, type $type" "$work/a.txt" "$work/b.txt" "$type"
done
for type in 0 1 2 3 4; do
  versus "repetitive, type $type" "$work/ra.txt" "$work/rb.txt" "$type"
done
cmp -s "$work/a.bin" "$work/b.bin" || true
v=$(timed "$bench" compare "$work/a.bin" "$work/b.bin" 0 bin)
echo "  vel: $(cat "$work/out")"
awk -v v="$v" -v n=$((16 << 20)) 'BEGIN { split(v, y, " ");
  printf "%-22s vel %6.2f s %7.1f MB   %.1f bytes of memory per input byte\n",
    "binary 2 x 8 MiB", y[1], y[2] / 1024, y[2] * 1024 / n }'
