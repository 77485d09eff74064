#!/usr/bin/env bash
# The main job on the examples: installs what is missing, builds vel, and prints the
# text reports of the example file pair and the example folder pair on the terminal.
# Extra arguments go to vel (for instance --report=xml or --set Option/CheckMove=0).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target vel -j "$(nproc)" >/dev/null

report=--report=text
for a in "$@"; do
  case "$a" in --report=*) report="$a" ;; esac
done
args=()
for a in "$@"; do
  case "$a" in --report=*) ;; *) args+=("$a") ;; esac
done

status=0
for pair in "examples/left.txt examples/right.txt" "examples/left examples/right"; do
  # shellcheck disable=SC2086
  build/vel "$report" ${args[@]+"${args[@]}"} $pair || status=$?
  echo
  # 1 means "the two sides differ", which is what the examples show.
  if [ "$status" -gt 1 ]; then exit "$status"; fi
done
