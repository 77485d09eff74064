#!/usr/bin/env bash
# The loader beside `wc -l` on the same seeded file, in the same run:
#   load time of 1,000,000 UTF-8 lines (~42 MB) in text mode against wc -l (target <= 5x),
#   peak memory of that load against the file size (target <= 3x),
#   memory per byte of binary analysis on an 8 MiB file (target <= 40).
# Times are the best of five whole-process runs on a warm cache.
# Usage: bash bench/loader.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build}/bench/loader_bench
[ -x "$bench" ] || { echo "build $bench first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$bench" gen-text "$tmp/text.txt" 1000000 20240611
"$bench" gen-binary "$tmp/bin.dat" $((8 * 1024 * 1024)) 20240611
cat "$tmp/text.txt" "$tmp/bin.dat" >/dev/null

best() { # best wall time in seconds of five runs of "$@"
    local best=
    for _ in 1 2 3 4 5; do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null
        t1=$(date +%s%N)
        local t=$(( t1 - t0 ))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

size=$(stat -c %s "$tmp/text.txt")
wc_s=$(best wc -l "$tmp/text.txt")
load_s=$(best "$bench" text "$tmp/text.txt")
read -r _ lines _ inproc _ _ _ peak _ _ < <("$bench" text "$tmp/text.txt")
echo "wc -l says $(wc -l < "$tmp/text.txt") lines; the loader read $lines"
awk -v s="$size" -v w="$wc_s" -v l="$load_s" -v i="$inproc" -v p="$peak" 'BEGIN {
    printf "text, %.1f MB: wc -l %.4f s, loader %.4f s (%.4f s inside), ratio %.2f (target <= 5)\n",
           s / 1e6, w, l, i, l / w
    printf "text peak memory: %.1f MB, %.2f x the file size (target <= 3)\n", p / 1e6, p / s }'

bsize=$(stat -c %s "$tmp/bin.dat")
read -r _ _ _ _ _ _ _ bpeak _ bgrowth < <("$bench" binary "$tmp/bin.dat")
awk -v s="$bsize" -v p="$bpeak" -v g="$bgrowth" 'BEGIN {
    printf "binary, 8 MiB: peak %.1f MB, %.1f bytes of memory per byte (%.1f counting the process), target <= 40\n",
           p / 1e6, g / s, p / s }'

# The other character sets: the same text in each set (what a set cannot hold left out),
# loaded in its read mode, beside the UTF-8 load of the UTF-8 text (target <= 1.5x).
for set in 6:ISO-8859-1 7:ISO-8859-15 8:CP1250 9:CP1251 10:CP1252 11:KOI8-R 12:GB18030 \
           13:BIG5 14:EUC-KR 15:UTF-32; do
    mode=${set%%:*} name=${set#*:}
    iconv -c -f UTF-8 -t "$name" "$tmp/text.txt" > "$tmp/set.txt" || true
    set_s=$(best "$bench" text "$tmp/set.txt" "$mode")
    awk -v n="$name" -v m="$mode" -v s="$set_s" -v u="$load_s" 'BEGIN {
        printf "read mode %d (%s): %.4f s beside UTF-8 %.4f s, ratio %.2f (target <= 1.5)\n",
               m, n, s, u, s / u }'
done
