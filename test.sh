#!/usr/bin/env bash
# Builds everything and runs every test under Wine and Xvfb.
#   ./test.sh                 install what is missing, build, run all tests
#   ./test.sh -R engine       extra arguments go to ctest
# QUORVIN_BUILD chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
build=${QUORVIN_BUILD:-build}

scripts/install-deps.sh

jobs=$(nproc)
# The tests run the 64-bit build: this machine's kernel runs no 32-bit Linux
# code, so Wine can only run 64-bit Windows programs here. The 32-bit build is
# the program we ship; it is compiled and linked too, so it stays clean.
cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake -S . -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$build/win64" -j "$jobs"
cmake --build "$build/win32" -j "$jobs"

scripts/with-wine.sh "$build/win64/wineprefix" \
    ctest --test-dir "$build/win64" --output-on-failure "$@"
