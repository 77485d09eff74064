#!/usr/bin/env bash
# The test command: installs what is missing, then configures, builds and runs every
# test in three build folders:
#   build/        the whole program, all tests (RelWithDebInfo)
#   build-asan/   velcore and its tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   build-fuzz/   the libFuzzer targets (clang), each run for a few seconds
# Exits non-zero as soon as one step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# VEL_JOBS caps the parallel jobs on a machine shared with others.
jobs=${VEL_JOBS:-$(nproc)}

bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Tests never touch the user's settings, and nothing of the desktop session (platform
# theme, style, locale) reaches the build or the runs. ctest itself gives every test
# the whole fixed environment (tests/CMakeLists.txt), so that `ctest` alone runs the same.
export XDG_CONFIG_HOME="$root/build/test-config"
mkdir -p "$XDG_CONFIG_HOME"
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR VEL_CODEPAGE
export LC_ALL=C.UTF-8 LANG=C.UTF-8

step() { printf '\n=== %s\n' "$*"; }

step "main build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

step "window tests under taller fonts"
(cd build && FONTCONFIG_FILE="$root/tests/support/fontconfig/larger-mono.conf" \
  ctest --output-on-failure -j "$jobs" --timeout 600 -L gui)

step "sanitizer build (velcore)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEL_WITH_QT=OFF \
  -DVEL_SANITIZE=ON -DVEL_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 900)

step "fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEL_WITH_QT=OFF -DVEL_FUZZ=ON -DBUILD_TESTING=OFF -DVEL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
(cd build-fuzz && ctest --output-on-failure -j "$jobs" -L fuzz --no-tests=ignore)
