#!/usr/bin/env bash
# The file comparison beside GNU diff, in the same run, on seeded pairs:
#   1,000,000 lines (~42 MB each), every hundredth line changed, inserted or deleted
#   and one 500-line block moved far away: analysis types 0 (default) to 4;
#   the repetitive pair (a quarter blank, a quarter a lone "}", the rest from 50,000
#   statements, mutated the same way) at 100,000 / 200,000 / 400,000 / 800,000 lines,
#   every type, with the cost of each doubling over the one before (target 2.3x) for
#   types 0, 3 and 4, and for types 1 and 2, whose result grows faster than the files
#   (BottomUp offers the first occurrence to the last line), the time per result row
#   at 800,000 lines against that at 100,000 (target 1.5x);
#   pairs of only blank lines and "}" (every hundredth line changed to "};", inserted or
#   deleted) at the same sizes, types 0, 3 and 4: each doubling (target 2.3x) and
#   800,000 lines beside diff (target 10x);
#   the engine's and the loader's sources at two commits of this repository (about
#   4,000 lines each) under a column range that hashes nothing (AreaStart 8, AreaEnd 6)
#   and under the 4-byte window 8..12, every type;
#   test_ssl.py of two Python releases under the window 8..12 and test_os.py of two
#   under the range that hashes nothing, every type (target under 0.5 s each);
#   two 8 MiB binary files differing in 1% of their bytes (memory per input byte);
#   the 1,000,000-line pair under three line filters beside the same run without them.
# Wall time (best of three) and peak memory from /usr/bin/time; the ratios count. The
# doubling costs divide the times vel reports itself (the comparison from loading to
# the rows, in milliseconds: at 100,000 lines hundredths of a second would make them a
# matter of rounding), each size's best of seven runs taken in turn with the others.
# Each case's line comes after vel's own, with the row digest that a faster engine must
# leave unchanged; a figure with a target says "met" or "NOT met" beside it. The 1M pair
# has the target 1.0x diff for every type; the headless report's is bench/report.sh's.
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

line() { # label, "diff-seconds diff-KB", "vel-seconds vel-KB" [, most time x diff]: the
  # line of one case, with its target when one is given
  awk -v l="$1" -v d="$2" -v v="$3" -v most="${4:-}" 'BEGIN { split(d, x, " "); split(v, y, " ");
    r = y[1] / (x[1] > 0 ? x[1] : 0.01)
    printf "%-28s diff %6.2f s %7.1f MB   vel %6.2f s %7.1f MB   time x%.2f  memory x%.2f",
      l, x[1], x[2] / 1024, y[1], y[2] / 1024, r, y[2] / x[2]
    if (most != "") printf "  (target <= %s: %s)", most, r <= most ? "met" : "NOT met"
    printf "\n" }'
}

versus() { # label, most time x diff ("" for none), file a, file b, analysis type,
  # engine options...; leaves vel's time in vel_seconds
  local label=$1 most=$2 a=$3 b=$4 type=$5 d v
  shift 5
  cat "$a" "$b" >/dev/null
  d=$(timed diff "$a" "$b")
  v=$(timed "$bench" compare "$a" "$b" "$type" "$@")
  vel_seconds=${v%% *}
  echo "  vel: $(cat "$work/out")"
  line "$label" "$d" "$v" "$most"
}

doubling() { # label, name, types, rounds, sizes...: each size's pair under each type, with
  # the cost of each doubling from the times vel reports (types 1 and 2: the time per
  # result row at the last size against the first), and, for the pairs of braces, the
  # last size beside diff. The sizes take turns, `rounds` rounds of a run each, each
  # keeping its best: a ratio of two times takes the noise of both, and the machine's
  # own swings over a run would otherwise fall on one size and not another.
  local label=$1 name=$2 types=$3 rounds=$4 t n r a b v prev first last tries=1
  shift 4
  for t in $types; do
    local -A diffs=() vels=() owns=() outs=()
    for n in "$@"; do
      diffs[$n]=$(tries=3 timed diff "$work/$name$n/${name}a.txt" "$work/$name$n/${name}b.txt")
      vels[$n]="" owns[$n]=""
    done
    for ((r = 0; r < rounds; r++)); do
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
    prev="" first="" last=""
    for n in "$@"; do
      echo "  vel: ${outs[$n]}"
      last=$n
      if [ "$name" = c ] && [ "$n" = "${!#}" ]; then
        line "$label $n, type $t" "${diffs[$n]}" "${vels[$n]}" 10
      else
        line "$label $n, type $t" "${diffs[$n]}" "${vels[$n]}"
      fi
      [ -n "$first" ] || first=$n
      if [ -n "$prev" ] && [ "$t" != 1 ] && [ "$t" != 2 ]; then
        awk -v a="${owns[$n]}" -v b="$prev" 'BEGIN { r = a / (b > 0.0005 ? b : 0.0005)
          printf "  doubling cost x%.2f (%.3f s > %.3f s as vel times itself; target <= 2.3: %s)\n",
            r, b, a, r <= 2.3 ? "met" : "NOT met" }'
      fi
      prev=${owns[$n]}
    done
    if [ "$t" = 1 ] || [ "$t" = 2 ]; then
      awk -v a="${owns[$first]}" -v b="${owns[$last]}" -v ra="$(rows "${outs[$first]}")" \
        -v rb="$(rows "${outs[$last]}")" -v f="$first" -v l="$last" 'BEGIN {
        pa = a / ra; pb = b / rb; r = pb / (pa > 0 ? pa : 1e-9)
        printf "  time per row x%.2f (%.2f us at %d lines > %.2f us at %d; target <= 1.5: %s)\n",
          r, pa * 1e6, f, pb * 1e6, l, r <= 1.5 ? "met" : "NOT met" }'
    fi
  done
}

rows() { # engine_bench's line: its result rows
  sed -n 's/.* rows \([0-9]*\) .*/\1/p' <<<"$1"
}

sizes="100000 200000 400000 800000"
echo "generating inputs (seed $seed) in $work"
"$bench" gen text "$work" "$seed"
"$bench" gen bin "$work" "$seed"
for n in $sizes; do
  mkdir -p "$work/r$n" "$work/c$n"
  "$bench" gen rep "$work/r$n" "$seed" "$n"
  "$bench" gen braces "$work/c$n" "$seed" "$n"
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
  versus "1M lines, type $type" 1.0 "$work/a.txt" "$work/b.txt" "$type"
done
# Line filters on the 1M pair: a time stamp (a line filter), a hex id and a trailing
# comment (part filters), beside the same run without filters, both as vel times itself;
# the rows must come out the same (no line of the pair holds a match). Target at most x2.
filters=('filter=\d\d:\d\d:\d\d' 'filter-part=\b0x[0-9A-Fa-f]+\b' 'filter-part=\s*//.*$')
timed "$bench" compare "$work/a.txt" "$work/b.txt" 0 >/dev/null
off=$(cat "$work/own")
echo "  vel, no filters: $(cat "$work/out")"
timed "$bench" compare "$work/a.txt" "$work/b.txt" 0 "${filters[@]}" >/dev/null
on=$(cat "$work/own")
echo "  vel, 3 filters:  $(cat "$work/out")"
awk -v a="$off" -v b="$on" 'BEGIN {
  printf "%-28s off %6.3f s   on %6.3f s   time x%.2f (target <= 2)\n",
    "1M lines, 3 line filters", a, b, b / (a > 0 ? a : 0.001) }'
doubling "repetitive" r "0 1 2 3 4" 7 $sizes
doubling "braces" c "0 3 4" 3 $sizes
for type in 0 1 2 3 4; do
  versus "code $(wc -l <"$work/code-a.txt") lines, type $type" "" \
    "$work/code-a.txt" "$work/code-b.txt" "$type"
  versus "  columns 8 > 6, type $type" "" "$work/code-a.txt" "$work/code-b.txt" "$type" area=8:6
  versus "  columns 8..12, type $type" "" "$work/code-a.txt" "$work/code-b.txt" "$type" area=8:12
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
    versus "$1 $2/$3 $4, type $type" "" "$a" "$b" "$type" "area=$4"
    awk -v v="$vel_seconds" 'BEGIN { printf "  target under 0.5 s: %s\n", v < 0.5 ? "met" : "NOT met" }'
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
