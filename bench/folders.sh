#!/usr/bin/env bash
# Folder comparison beside `diff -rq`, both in the same run (ratios count):
#  1. two identical seeded trees of 20,000 files (0-64 KB, about 650 MB a side) in
#     2,020 folders, contents and sub-folders checked: warm cache, then cold cache
#     (dropped with /proc/sys/vm/drop_caches before every run, where allowed);
#  2. the same trees with 2% of the files changed and a few added and removed: the
#     verdict of every entry of every folder pair beside diff -rq's;
#  3. 100,000 small files in one folder on each side, a few changed, a few missing:
#     time, and the peak memory above start-up per entry and side.
# vel is the headless report (build/app/vel --report=text). Warm figures are the best
# of three runs. Usage: bench/folders.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
bench="$build/bench/folder_bench"
vel="$build/app/vel"
for exe in "$bench" "$vel"; do
  [ -x "$exe" ] || { echo "build $exe first" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velfolderbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME"
checks=(--set Option/CheckCompletely=1 --set Option/CheckNestDir=1 --set Option/CheckTimeStamp=0)

now() { date +%s.%N; }
run_vel() { "$vel" --report=text "${checks[@]}" "$1" "$2"; }
run_diff() { diff -rq "$1" "$2"; }
seconds() { # wall time of one run of "$@"
  local t0 t1
  t0=$(now); "$@" >/dev/null 2>&1 || true; t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}
best_of_three() {
  local best="" t
  for _ in 1 2 3; do
    t=$(seconds "$@")
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { if (b == "" || t < b) b = t; printf "%.3f", b }')
  done
  echo "$best"
}
ratio() { # label diff-seconds vel-seconds
  awk -v l="$1" -v d="$2" -v v="$3" \
    'BEGIN { printf "%-22s diff -rq %7.3f s   vel %7.3f s   ratio vel/diff %.2f\n", l, d, v, v / d }'
}
can_drop=no
if (echo 3 > /proc/sys/vm/drop_caches) 2>/dev/null; then can_drop=yes; fi
cold() { sync; echo 3 > /proc/sys/vm/drop_caches; seconds "$@"; }

echo "generating trees (seed $seed) in $work"
"$bench" gen "$work" "$seed"
du -sh "$work/left" | sed 's/^/  size of one side: /'
L="$work/left" R="$work/right"
cat "$L"/*/*/* "$R"/*/*/* >/dev/null 2>&1 || true # warm the cache
ratio "identical, warm" "$(best_of_three run_diff "$L" "$R")" "$(best_of_three run_vel "$L" "$R")"
if [ "$can_drop" = yes ]; then
  ratio "identical, cold" "$(cold run_diff "$L" "$R")" "$(cold run_vel "$L" "$R")"
else
  echo "identical, cold        not measured: /proc/sys/vm/drop_caches cannot be written here"
fi

"$bench" change "$work" "$seed"
ratio "2% changed, warm" "$(best_of_three run_diff "$L" "$R")" "$(best_of_three run_vel "$L" "$R")"
# Every entry of every folder pair: vel's verdicts against diff -rq's.
{ diff -rq "$L" "$R" 2>/dev/null || true; } | sed -E \
  -e "s|^Files $L/(.*) and $R/.* differ$|D \1|" \
  -e "s|^Only in $L: (.*)$|1 \1|" -e "s|^Only in $L/(.*): (.*)$|1 \1/\2|" \
  -e "s|^Only in $R: (.*)$|2 \1|" -e "s|^Only in $R/(.*): (.*)$|2 \1/\2|" | sort >"$work/diff.verdicts"
"$bench" verdicts "$L" "$R" | sort >"$work/vel.verdicts"
if cmp -s "$work/diff.verdicts" "$work/vel.verdicts"; then
  echo "2% changed: verdicts of all $(wc -l <"$work/vel.verdicts") differing entries identical to diff -rq"
else
  echo "2% changed: VERDICTS DIFFER from diff -rq:"; diff "$work/diff.verdicts" "$work/vel.verdicts" | head
fi
rm -rf "$L" "$R"

"$bench" flat "$work/flat" 100000 "$seed"
L="$work/flat/left" R="$work/flat/right"
cat "$L"/* "$R"/* >/dev/null 2>&1 || true
ratio "100,000 in one folder" "$(best_of_three run_diff "$L" "$R")" "$(best_of_three run_vel "$L" "$R")"
mkdir -p "$work/empty1" "$work/empty2"
peak_kb() { { /usr/bin/time -f %M "$@" >/dev/null || true; } 2>&1 | tail -1; }
base=$(peak_kb "$vel" --report=text "$work/empty1" "$work/empty2")
peak=$(peak_kb "$vel" --report=text "${checks[@]}" "$L" "$R")
awk -v b="$base" -v p="$peak" 'BEGIN { printf "100,000 in one folder: peak %d KB, start-up %d KB: %.0f bytes per entry and side\n", p, b, (p - b) * 1024 / 200000 }'
