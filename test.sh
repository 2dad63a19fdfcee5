#!/usr/bin/env bash
# Builds everything and runs every test under Wine and Xvfb.
#   ./test.sh                 install what is missing, build both architectures,
#                             run every test on the 32-bit build (the program we
#                             ship) and on the 64-bit build
#   ./test.sh --32            the 32-bit build alone
#   ./test.sh --64            the 64-bit build alone: a quick run for development
#                             (no qemu between the tests and the processor)
#   ./test.sh -R engine       other arguments go to ctest
# QUORVIN_BUILD chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
build=${QUORVIN_BUILD:-build}

archs=(32 64)
case "${1:-}" in
--32) archs=(32); shift ;;
--64) archs=(64); shift ;;
esac

# No room may include a room above it: checked before anything is built.
scripts/check-layers.sh

scripts/install-deps.sh

jobs=$(nproc)
# Both builds are always compiled, so that neither gathers warnings.
cmake -S . -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build "$build/win32" -j "$jobs"
cmake --build "$build/win64" -j "$jobs"

# Each architecture's tests run in a Wine prefix and on an Xvfb display of
# their own, so the two runs go side by side: the 32-bit one spends most of its
# time in qemu, the 64-bit one would otherwise wait for it.
run_tests() {
    scripts/with-wine.sh "$build/win$1/wineprefix" \
        ctest --test-dir "$build/win$1" --output-on-failure "${@:2}"
}
if [ ${#archs[@]} -eq 1 ]; then
    run_tests "${archs[0]}" "$@"
    exit
fi
log64="$build/win64/test-run.log"
run_tests 64 "$@" >"$log64" 2>&1 &
pid64=$!
status32=0
run_tests 32 "$@" || status32=$?
status64=0
wait "$pid64" || status64=$?
echo "---- the 64-bit build's tests ----"
cat "$log64"
[ "$status32" -eq 0 ] && [ "$status64" -eq 0 ]
