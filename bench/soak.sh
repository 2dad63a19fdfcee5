#!/usr/bin/env bash
# The soak run: the program (optimised build, with an object-tracking probe)
# auto-plays the simulator's endless game under Wine and Xvfb until it has
# read the screen 10,000 times, then its memory and object counts are judged.
#   bench/soak.sh                          10,000 readings, play-speed step 60 ms
#   bench/soak.sh --readings 500           a short run
#   bench/soak.sh --step-ms 301            at the pace a user's PlaySpeed 1 gives
# Takes about half an hour with the defaults. The figures the program logged
# every two seconds are left in <build>/results/. QUORVIN_SOAK_BUILD chooses
# the build folder (default: build-soak).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/lib/processes.sh
. scripts/lib/processes.sh
build=${QUORVIN_SOAK_BUILD:-build-soak}
scripts/install-deps.sh
# Ctrl+C stops the run and whatever it started.
stop_on_exit 'stop_descendants 30'
wait_for cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
wait_for cmake --build "$build/win64" --target soak_driver -j "$(nproc)" >/dev/null
results=$(realpath -m "$build/results")
mkdir -p "$results"
# Wine programs must not write into a pipe: the output goes through a file,
# which also shows the progress while the run goes on.
out="$results/soak-driver.txt"
status=0
wait_for scripts/with-wine.sh "$build/win64/wineprefix" \
    scripts/wine64 "$build/win64/bench/soak/soak_driver.exe" --out "Z:${results//\//\\}" "$@" \
    >"$out" 2>&1 || status=$?
cat "$out"
exit "$status"
