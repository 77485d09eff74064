#!/usr/bin/env bash
# Binary comparison beside md5sum reading both files, in the same run:
#   two 50 MB files (seeded random bytes) differing in 200 places (1 to 16 bytes each)
#   and in one 64 KB block moved far away: the comparison job (engine_bench) and the
#   headless text report of vel, wall time and peak memory (/usr/bin/time), the time as
#   a multiple of md5sum's (target at most 10x) and the memory per input byte (target
#   at most 2);
#   the bench's two 8 MiB files differing in 1% of their bytes (one change per 100
#   bytes, engine_bench gen bin) under every analysis type (target under 0.5 s each).
# Each vel line carries the row digest that a faster matcher must leave unchanged.
# Usage: bench/binary.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${2:-7}
bench="$build/bench/engine_bench"
vel="$build/vel"
[ -x "$bench" ] || { echo "build $bench first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velbinarybench.XXXXXX")
trap 'rm -rf "$work"' EXIT

tries=${VEL_BENCH_TRIES:-3}
best() { # prints "seconds peak-KB" of "$@": the best time of $tries runs, the largest peak
  local out="" k
  for ((k = 0; k < tries; k++)); do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>&1 || true
    out=$(tail -n 1 "$work/time" | awk -v out="$out" '{ split(out, b, " ");
      t = (out == "" || $1 < b[1]) ? $1 : b[1]; m = (out == "" || $2 > b[2]) ? $2 : b[2];
      print t, m }')
  done
  echo "$out"
}

line() { # label, "md5-seconds md5-KB", "vel-seconds vel-KB", input bytes
  awk -v l="$1" -v d="$2" -v v="$3" -v n="$4" 'BEGIN { split(d, x, " "); split(v, y, " ");
    printf "%-30s md5sum %5.2f s   vel %6.2f s %7.1f MB   time x%.1f  %.2f bytes per input byte\n",
      l, x[1], y[1], y[2] / 1024, y[1] / (x[1] > 0 ? x[1] : 0.01), y[2] * 1024 / n }'
}

echo "generating inputs (seed $seed) in $work"
python3 - "$work" "$seed" <<'EOF'
import random, sys
work, seed = sys.argv[1], int(sys.argv[2])
r = random.Random(seed)
n = 50_000_000
a = bytearray(r.randbytes(n))
b = bytearray(a)
for _ in range(200):
    at = r.randrange(n - 16)
    for k in range(r.randint(1, 16)):
        b[at + k] ^= r.randint(1, 255)
block = 64 * 1024
src = r.randrange(n // 10, n // 5)
moved = bytes(b[src:src + block])
del b[src:src + block]
dst = r.randrange(n * 3 // 5, n * 4 // 5)
b[dst:dst] = moved
open(f"{work}/a50.bin", "wb").write(a)
open(f"{work}/b50.bin", "wb").write(b)
EOF
"$bench" gen bin "$work" "$seed"

big=$(($(stat -c %s "$work/a50.bin") + $(stat -c %s "$work/b50.bin")))
cat "$work/a50.bin" "$work/b50.bin" >/dev/null
m=$(best md5sum "$work/a50.bin" "$work/b50.bin")
v=$(best "$bench" compare "$work/a50.bin" "$work/b50.bin" 0 bin)
echo "  vel: $(cat "$work/out")"
line "binary 2 x 50 MB, job" "$m" "$v" "$big"
v=$(best sh -c 'exec "$@" >/dev/null' sh "$vel" --report=text --set Option/BinMode=1 \
  "$work/a50.bin" "$work/b50.bin")
line "binary 2 x 50 MB, report" "$m" "$v" "$big"

small=$((16 << 20))
m=$(best md5sum "$work/a.bin" "$work/b.bin")
for type in 0 1 2 3 4; do
  v=$(best "$bench" compare "$work/a.bin" "$work/b.bin" "$type" bin)
  echo "  vel: $(cat "$work/out")"
  line "binary 2 x 8 MiB, type $type" "$m" "$v" "$small"
done
