#!/usr/bin/env bash
# Folder comparison beside `diff -rq`, both in the same run (ratios count):
#  1. two identical seeded trees of 20,000 files (0-64 KB, about 650 MB a side) in
#     2,020 folders, contents and sub-folders checked: warm cache, then cold cache
#     (dropped with /proc/sys/vm/drop_caches before every run, where allowed);
#  2. the same trees with 2% of the files changed and a few added and removed: the
#     verdict of every entry of every folder pair beside diff -rq's;
#  3. 100,000 small files in one folder on each side, a few changed, a few missing:
#     time, and the peak memory above start-up per entry and side;
#  and the whole trees (--recursive): identical, and with 2% changed, where the paths of
#  the differing and one-sided entries of vel's recursive report must be diff -rq's;
#  the folder window in tree mode on the changed pair with Expand Differences beside
#  the headless recursive report, with its peak memory per entry and side.
# vel is the headless report (build/app/vel --report=text). Warm figures are the best
# of three runs. Usage: bench/folders.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
bench="$build/bench/folder_bench"
vel="$build/app/vel"
[ -x "$vel" ] || vel="$build/vel"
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
run_rec() { "$vel" --report=text --recursive "${checks[@]}" "$1" "$2"; }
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

ratio "recursive, identical" "$(best_of_three run_diff "$L" "$R")" "$(best_of_three run_rec "$L" "$R")"

"$bench" change "$work" "$seed"
ratio "2% changed, warm" "$(best_of_three run_diff "$L" "$R")" "$(best_of_three run_vel "$L" "$R")"
ratio "recursive, 2% changed" "$(best_of_three run_diff "$L" "$R")" "$(best_of_three run_rec "$L" "$R")"
# The recursive report's differing files and one-sided entries, in diff -rq's words.
"$vel" --report=xml --recursive --set Option/OnlyDiff=1 "${checks[@]}" "$L" "$R" >"$work/rec.xml" || true
python3 - "$work/rec.xml" <<'PY' | sort >"$work/rec.verdicts"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def side(row, tag):
    s = next(c for c in row if c.tag.endswith(tag))
    get = lambda t: (next(c for c in s if c.tag.endswith(t)).text or "").strip()
    return get("fname"), get("attr"), get("size")
for row in root:
    if not row.tag.endswith("linedata"):
        continue
    (n1, a1, s1), (n2, a2, s2) = side(row, "line1"), side(row, "line2")
    if a1 == "L" and a2 == "R":
        if s1 or s2:  # a file pair; differing folders are not listed by diff -rq
            print("D " + n1)
    elif a2 == "N":
        print("1 " + n1)
    elif a1 == "N":
        print("2 " + n2)
PY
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
if cmp -s "$work/diff.verdicts" "$work/rec.verdicts"; then
  echo "recursive report: the $(wc -l <"$work/rec.verdicts") differing and one-sided paths are diff -rq's"
else
  echo "recursive report: PATHS DIFFER from diff -rq:"; diff "$work/diff.verdicts" "$work/rec.verdicts" | head
fi
# The window in tree mode, Expand Differences, beside the headless recursive report.
source bench/measure.sh
window="$build/bench/folderwindow_bench"
if [ -x "$window" ]; then
  export XDG_CONFIG_HOME="$work/config"
  mkdir -p "$work/none1" "$work/none2"
  measure "recursive report" "$vel" --report=text --recursive --output=/dev/null "${checks[@]}" "$L" "$R"
  measure "tree window" "$window" tree "$L" "$R"
  measure "tree window empty" "$window" tree "$work/none1" "$work/none2"
  entries=$(find "$L" -mindepth 1 | wc -l)
  awk -v r="$recursive_report_s" -v w="$tree_window_s" -v p="$tree_window_k" -v b="$tree_window_empty_k" -v n="$entries" \
    'BEGIN { printf "tree window / recursive report: wall %.2f (target <= 1.5); peak %d KiB above start-up %d KiB: %.0f bytes per entry and side (%d entries a side)\n", w / r, p - b, b, (p - b) * 1024 / (2 * n), n }'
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
