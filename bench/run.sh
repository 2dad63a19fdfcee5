#!/usr/bin/env bash
# Builds the benchmarks (64-bit, optimised) and runs them under Wine and Xvfb:
# the template search, then the main window's responsiveness while the program
# monitors the game simulator (bench/ResponsivenessBench.cpp). The exit status
# is non-zero when either fails.
#   bench/run.sh            build in build-bench/ and run
#   bench/run.sh ARGS...    pass ARGS to the responsiveness bench (--screen NAME skips its survey)
# QUORVIN_BENCH_BUILD chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/lib/processes.sh
. scripts/lib/processes.sh
build=${QUORVIN_BENCH_BUILD:-build-bench}
scripts/install-deps.sh
# Wine programs must not write into a pipe: the output goes through a file.
out=$(mktemp)
# Ctrl+C stops the run and whatever it started.
stop_on_exit 'stop_descendants 30; rm -f "$out"'
wait_for cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
wait_for cmake --build "$build/win64" --target template_search_bench responsiveness_bench -j "$(nproc)" >/dev/null
status=0
wait_for scripts/with-wine.sh "$build/win64/wineprefix" \
    scripts/wine64 "$build/win64/bench/template_search_bench.exe" >"$out" 2>&1 || status=$?
cat "$out"
wait_for scripts/with-wine.sh "$build/win64/wineprefix" \
    scripts/wine64 "$build/win64/bench/responsiveness_bench.exe" "$@" >"$out" 2>&1 || status=$?
cat "$out"
exit "$status"
