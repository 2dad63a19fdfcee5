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

scripts/install-deps.sh

# Checked before anything is built: no room includes a room above it, and the
# sources are laid out as .clang-format says.
scripts/check-layers.sh
scripts/check-format.sh

jobs=$(nproc)
# Both builds are always compiled, so that neither gathers warnings.
cmake -S . -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build "$build/win32" -j "$jobs"
cmake --build "$build/win64" -j "$jobs"

# The shell scripts' own tests (tests/scripts/), before the Windows programs'.
QUORVIN_BUILD=$build tests/scripts/run.sh

# The tests of one build in a Wine prefix and on an Xvfb display of their own:
# run_tests ARCH PREFIX_NAME CTEST_ARGS...
run_tests() {
    scripts/with-wine.sh "$build/win$1/$2" ctest --test-dir "$build/win$1" --output-on-failure "${@:3}"
}

# Asked for one build, or for some tests: one run, its output as it comes.
if [ ${#archs[@]} -eq 1 ] || [ $# -gt 0 ]; then
    status=0
    for arch in "${archs[@]}"; do
        run_tests "$arch" wineprefix "$@" || status=$?
    done
    exit "$status"
fi

# Everything: three runs side by side, each on its own display, so that tests
# that move the mouse or need the screen to themselves still run alone there.
# The 32-bit tests spend most of their time in qemu and are split in two; the
# first half's output comes as it runs, the others' when they end.
first_half='^(reader_tests|tools_tests|framework_tests|settings_tests|engine_tests|support_tests)$'
logs=("$build/win32/second-half.log" "$build/win64/tests.log")
run_tests 32 wineprefix-2 -E "$first_half" >"${logs[0]}" 2>&1 &
pids=($!)
run_tests 64 wineprefix >"${logs[1]}" 2>&1 &
pids+=($!)
status=0
echo "---- the 32-bit build's tests, first half ----"
run_tests 32 wineprefix -R "$first_half" || status=$?
titles=("the 32-bit build's tests, second half" "the 64-bit build's tests")
for i in 0 1; do
    wait "${pids[$i]}" || status=$?
    echo "---- ${titles[$i]} ----"
    cat "${logs[$i]}"
done
exit "$status"
