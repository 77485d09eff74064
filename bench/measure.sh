# Sourced by the benchmark scripts. measure LABEL COMMAND...: runs the command three
# times, prints the best wall time and the largest peak memory, and sets
# <label>_s and <label>_k (the label's non-letters as "_"). Needs $work.
measure() {
  local label=$1; shift
  local t="$work/time.txt" best="" kib=0 secs k
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$t" "$@" >/dev/null 2>&1 || true
    read -r secs k < <(tail -n 1 "$t")
    if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
    [ "$k" -gt "$kib" ] && kib=$k
  done
  printf '%-28s %8.2f s %10d KiB\n' "$label" "$best" "$kib"
  eval "${label//[^a-z]/_}_s=$best; ${label//[^a-z]/_}_k=$kib"
}
