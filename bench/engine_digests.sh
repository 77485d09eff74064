#!/usr/bin/env bash
# The row digests of two engine_bench binaries on the same pairs, side by side: a change
# meant to leave every pairing as it was must leave every digest as it was. The pairs:
# the test_*.py files of 300 to 5,000 lines that two Python releases share, this
# repository's engine and text sources at five commits far apart (each against the next),
# each under every type without a column range, under the window 8..12 and under the
# range that hashes nothing (8 > 6); the bench's 1,000,000-line pair, its repetitive pairs
# and its pairs of braces at 100,000 to 800,000 lines under every type.
# Usage: bench/engine_digests.sh OLD-engine_bench NEW-engine_bench [python-lib-a python-lib-b]
# Prints each pair whose digest or unpaired count differs and the number compared; exits 1
# when any differs.
set -euo pipefail
cd "$(dirname "$0")/.."
old=$1 new=$2
liba=${3:-/root/.pyenv/versions/3.10.13/lib/python3.10/test}
libb=${4:-/root/.pyenv/versions/3.11.7/lib/python3.11/test}
jobs=${VEL_JOBS:-3}
work=$(mktemp -d "${TMPDIR:-/tmp}/veldigests.XXXXXX")
trap 'rm -rf "$work"' EXIT

cases="$work/cases"
: >"$cases"
ranges=("" area=8:12 area=8:6)
add() { # file a, file b, the ranges to run under...
  local a=$1 b=$2 type r
  shift 2
  for type in 0 1 2 3 4; do
    for r in "$@"; do echo "$a $b $type $r"; done
  done >>"$cases"
}
if [ -d "$liba" ] && [ -d "$libb" ]; then
  for a in "$liba"/test_*.py; do
    b="$libb/$(basename "$a")"
    [ -f "$b" ] || continue
    n=$(wc -l <"$a")
    [ "$n" -ge 300 ] && [ "$n" -le 5000 ] && add "$a" "$b" "${ranges[@]}"
  done
else
  echo "no Python test folders at $liba and $libb: left out" >&2
fi
code() { # commit, output: the sources in file-name order
  git ls-tree -r --name-only "$1" -- engine text core/engine core/text | grep -E '\.(cpp|h)$' |
    awk -F/ '{ print $NF " " $0 }' | sort | cut -d' ' -f2 |
    while read -r f; do git show "$1:$f"; done >"$2"
}
prev=""
for c in 8eaa4df b9afbf3 ea3310a 7ab3d7e b9e7741; do
  git cat-file -e "$c^{commit}" 2>/dev/null || continue
  code "$c" "$work/code-$c.txt"
  [ -n "$prev" ] && add "$work/code-$prev.txt" "$work/code-$c.txt" "${ranges[@]}"
  prev=$c
done
"$new" gen text "$work" 7 >/dev/null
add "$work/a.txt" "$work/b.txt" ""
for n in 100000 200000 400000 800000; do
  for kind in rep braces; do
    mkdir -p "$work/$kind$n"
    "$new" gen "$kind" "$work/$kind$n" 7 "$n" >/dev/null
  done
  add "$work/rep$n/a.txt" "$work/rep$n/b.txt" ""
  add "$work/braces$n/ca.txt" "$work/braces$n/cb.txt" ""
done

run() { # binary, case line: the case and its digest and unpaired count
  local bin=$1 a b type r
  read -r a b type r <<<"$2"
  echo "$a $b $type ${r:-none} $("$bin" compare "$a" "$b" "$type" ${r:+"$r"} 2>&1 |
    sed -n 's/.* unpaired \([0-9]*\) digest \([0-9a-f]*\) .*/\2 \1/p')"
}
export -f run
for side in old new; do
  bin=${!side}
  # the big pairs first, so that the jobs end together
  tac "$cases" | xargs -P "$jobs" -I{} bash -c 'run "$0" "$1"' "$bin" {} | sort >"$work/$side"
done
count=$(wc -l <"$cases")
if diff "$work/old" "$work/new" >"$work/diff"; then
  echo "digests: $count cases, all the same"
else
  grep '^[<>]' "$work/diff"
  echo "digests: $count cases, $(grep -c '^>' "$work/diff") differ"
  exit 1
fi
