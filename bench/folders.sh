#!/usr/bin/env bash
# Folder comparison beside `diff -rq`: two seeded trees of 20,000 files (0-64 KB) in
# 2,020 folders, first identical (everything is read), then with 2% of the files
# changed and a few added and removed. Both tools run on a warm file cache; the best
# of three runs counts. Usage: bench/folders.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
bench="$build/bench/folder_bench"
[ -x "$bench" ] || { echo "build $bench first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velfolderbench.XXXXXX")
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
best_of_three() { # prints the best wall time of three runs of "$@"
  local best=""
  for _ in 1 2 3; do
    local t0 t1
    t0=$(now); "$@" >/dev/null 2>&1 || true; t1=$(now)
    best=$(awk -v a="$t0" -v b="$t1" -v best="$best" \
      'BEGIN { d = b - a; if (best == "" || d < best) best = d; printf "%.3f", best }')
  done
  echo "$best"
}

measure() {
  local label=$1
  cat "$work"/left/*/*/* "$work"/right/*/*/* >/dev/null 2>&1 || true # warm the cache
  diff -rq "$work/left" "$work/right" >/dev/null 2>&1 || true
  "$bench" compare "$work/left" "$work/right" | sed "s/^/  vel: /"
  local d v
  d=$(best_of_three diff -rq "$work/left" "$work/right")
  v=$(best_of_three "$bench" compare "$work/left" "$work/right")
  awk -v l="$label" -v d="$d" -v v="$v" \
    'BEGIN { printf "%-10s diff -rq %7.3f s   vel %7.3f s   ratio vel/diff %.2f\n", l, d, v, v / d }'
}

echo "generating trees (seed $seed) in $work"
"$bench" gen "$work" "$seed"
measure identical
"$bench" change "$work" "$seed"
measure changed
