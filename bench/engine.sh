#!/usr/bin/env bash
# The file comparison beside GNU diff, in the same run, on seeded pairs:
#   1,000,000 lines (~42 MB each), every hundredth line changed, inserted or deleted
#   and one 500-line block moved far away: analysis types 0 (default) to 4;
#   the repetitive pair (a quarter blank, a quarter a lone "}", the rest from 50,000
#   statements, mutated the same way) at 100,000 / 200,000 / 400,000 / 800,000 lines,
#   every type, with the cost of each doubling over the one before;
#   the engine's and the loader's sources at two commits of this repository (about
#   4,000 lines each) under a column range that hashes nothing (AreaStart 8, AreaEnd 6)
#   and under the 4-byte window 8..12, every type;
#   test_ssl.py of two Python releases under the window 8..12 and test_os.py of two
#   under the range that hashes nothing, every type (target under 0.5 s each);
#   two 8 MiB binary files differing in 1% of their bytes (memory per input byte).
# Wall time (best of three) and peak memory from /usr/bin/time; the ratios count. The
# doubling costs divide the times vel reports itself (the comparison from loading to
# the rows, in milliseconds: at 100,000 lines hundredths of a second would make them a
# matter of rounding), each size's best of seven runs taken in turn with the others.
# Each case's line comes after vel's own, with the row digest that a faster engine must
# leave unchanged.
# VEL_BENCH_BRACES=1 adds pairs of only blank lines and "}" (slow before the search
# bounds whole groups; not part of the targets).
# Usage: bench/engine.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
bench="$build/bench/engine_bench"
[ -x "$bench" ] || { echo "build $bench first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velenginebench.XXXXXX")
trap 'rm -rf "$work"' EXIT

tries=3
timed() { # prints "seconds peak-KB" of "$@": the best time of $tries runs, the largest peak;
  # leaves in $work/own the best of the times that engine_bench reports itself (to the
  # millisecond, where /usr/bin/time gives hundredths), or nothing for another program
  local best="" own="" k
  for ((k = 0; k < tries; k++)); do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>&1 || true
    # the figures come after "Command exited with non-zero status" when there is one
    best=$(tail -n 1 "$work/time" | awk -v best="$best" '{ split(best, b, " ");
      if (best == "" || $1 < b[1]) t = $1; else t = b[1];
      m = (best == "" || $2 > b[2]) ? $2 : b[2]; print t, m }')
    own=$(grep -o '[0-9.]* s peak' "$work/out" | awk -v own="$own" '{
      print (own == "" || $1 < own) ? $1 : own }')
  done
  echo "$own" >"$work/own"
  echo "$best"
}

line() { # label, "diff-seconds diff-KB", "vel-seconds vel-KB": the line of one case
  awk -v l="$1" -v d="$2" -v v="$3" 'BEGIN { split(d, x, " "); split(v, y, " ");
    printf "%-28s diff %6.2f s %7.1f MB   vel %6.2f s %7.1f MB   time x%.2f  memory x%.2f\n",
      l, x[1], x[2] / 1024, y[1], y[2] / 1024, y[1] / (x[1] > 0 ? x[1] : 0.01), y[2] / x[2] }'
}

versus() { # label, file a, file b, analysis type, engine options...
  local label=$1 a=$2 b=$3 type=$4 d v
  shift 4
  cat "$a" "$b" >/dev/null
  d=$(timed diff "$a" "$b")
  v=$(timed "$bench" compare "$a" "$b" "$type" "$@")
  echo "  vel: $(cat "$work/out")"
  line "$label" "$d" "$v"
}

doubling() { # label, name, sizes...: each size's pair under every type, with the cost of
  # each doubling from the times vel reports. The sizes take turns, seven rounds of a
  # run each, each keeping its best: a ratio of two times takes the noise of both, and
  # the machine's own swings over a run would otherwise fall on one size and not another.
  local label=$1 name=$2 t n r a b v prev tries=1
  shift 2
  for t in 0 1 2 3 4; do
    local -A diffs=() vels=() owns=() outs=()
    for n in "$@"; do
      diffs[$n]=$(tries=3 timed diff "$work/$name$n/${name}a.txt" "$work/$name$n/${name}b.txt")
      vels[$n]="" owns[$n]=""
    done
    for r in 1 2 3 4 5 6 7; do
      for n in "$@"; do
        a="$work/$name$n/${name}a.txt" b="$work/$name$n/${name}b.txt"
        v=$(timed "$bench" compare "$a" "$b" "$t")
        vels[$n]=$(awk -v v="$v" -v best="${vels[$n]}" 'BEGIN { split(v, x, " ");
          split(best, y, " "); if (best == "") { print v; exit }
          print (x[1] < y[1] ? x[1] : y[1]), (x[2] > y[2] ? x[2] : y[2]) }')
        owns[$n]=$(awk -v o="$(cat "$work/own")" -v best="${owns[$n]}" 'BEGIN {
          print (best == "" || o < best) ? o : best }')
        outs[$n]=$(cat "$work/out")
      done
    done
    prev=""
    for n in "$@"; do
      echo "  vel: ${outs[$n]}"
      line "$label $n, type $t" "${diffs[$n]}" "${vels[$n]}"
      [ -n "$prev" ] && awk -v a="${owns[$n]}" -v b="$prev" 'BEGIN {
        printf "  doubling cost x%.2f (%.3f s > %.3f s as vel times itself; target <= 2.3)\n",
          a / (b > 0.0005 ? b : 0.0005), b, a }'
      prev=${owns[$n]}
    done
  done
}

sizes="100000 200000 400000 800000"
echo "generating inputs (seed $seed) in $work"
"$bench" gen text "$work" "$seed"
"$bench" gen bin "$work" "$seed"
for n in $sizes; do
  mkdir -p "$work/r$n" "$work/c$n"
  "$bench" gen rep "$work/r$n" "$seed" "$n"
  [ "${VEL_BENCH_BRACES:-0}" = 1 ] && "$bench" gen braces "$work/c$n" "$seed" "$n"
done
# Real code: the same sources at the commit that first kept golden alignments and at
# the start of the engine-speed work, concatenated in file-name order.
code() { # commit, output
  git ls-tree -r --name-only "$1" -- engine text core/engine core/text | grep -E '\.(cpp|h)$' |
    awk -F/ '{ print $NF " " $0 }' | sort | cut -d' ' -f2 |
    while read -r f; do git show "$1:$f"; done >"$2"
}
code 852cd1f "$work/code-a.txt"
code e6f8d92 "$work/code-b.txt"

for type in 0 1 2 3 4; do
  versus "1M lines, type $type" "$work/a.txt" "$work/b.txt" "$type"
done
doubling "repetitive" r $sizes
[ "${VEL_BENCH_BRACES:-0}" = 1 ] && doubling "braces" c $sizes
for type in 0 1 2 3 4; do
  versus "code $(wc -l <"$work/code-a.txt") lines, type $type" \
    "$work/code-a.txt" "$work/code-b.txt" "$type"
  versus "  columns 8 > 6, type $type" "$work/code-a.txt" "$work/code-b.txt" "$type" area=8:6
  versus "  columns 8..12, type $type" "$work/code-a.txt" "$work/code-b.txt" "$type" area=8:12
done
# Real code under narrow column ranges: test_ssl.py of Python 3.6 and 3.7 (3,977 and
# 4,671 lines) under the 4-byte window 8..12, test_os.py of 3.10 and 3.11 under the range
# that hashes nothing; each type under 0.5 s. Found under /usr/lib and pyenv's versions.
pyfile() { # name, version: the first such test file on the machine
  { find /usr/lib/python"$2" /root/.pyenv/versions/"$2".*/lib/python"$2" -path "*/test/$1" \
    2>/dev/null || true; } | head -n 1
}
pycase() { # name, version 1, version 2, area
  local a b type
  a=$(pyfile "$1" "$2") b=$(pyfile "$1" "$3")
  if [ -z "$a" ] || [ -z "$b" ]; then
    echo "  $1 of Python $2 and $3 not found: case left out"
    return
  fi
  for type in 0 1 2 3 4; do
    versus "$1 $2/$3 $4, type $type" "$a" "$b" "$type" "area=$4"
  done
}
pycase test_ssl.py 3.6 3.7 8:12
pycase test_os.py 3.10 3.11 8:6
cmp -s "$work/a.bin" "$work/b.bin" || true
v=$(timed "$bench" compare "$work/a.bin" "$work/b.bin" 0 bin)
echo "  vel: $(cat "$work/out")"
awk -v v="$v" -v n=$((16 << 20)) 'BEGIN { split(v, y, " ");
  printf "%-28s vel %6.2f s %7.1f MB   %.1f bytes of memory per input byte\n",
    "binary 2 x 8 MiB", y[1], y[2] / 1024, y[2] * 1024 / n }'
bash bench/binary.sh "$build" "$seed"
