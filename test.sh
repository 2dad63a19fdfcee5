#!/usr/bin/env bash
# Builds everything and runs every test under Wine and Xvfb.
#   ./test.sh                 install what is missing, build both architectures,
#                             run every test on the 32-bit build (the program we
#                             ship) and on the 64-bit build
#   ./test.sh --32            the 32-bit build's tests alone
#   ./test.sh --64            the 64-bit build's tests alone: a quick run for
#                             development (no qemu between the tests and the
#                             processor)
#   ./test.sh -R engine       other arguments go to ctest, in every stream
# QUORVIN_BUILD chooses the build folder (default: build).
# Ctrl+C (or SIGTERM) stops the run and every process it started.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/lib/processes.sh
. scripts/lib/processes.sh
build=${QUORVIN_BUILD:-build}
export QUORVIN_BUILD=$build

archs="32 64"
case "${1:-}" in
--32) archs=32; shift ;;
--64) archs=64; shift ;;
-h | --help) sed -n '2,12s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac

# The install step runs in the foreground, so that apt and dpkg get Ctrl+C
# themselves and are never stopped half way by a signal of ours.
scripts/install-deps.sh

stop_on_exit 'stop_descendants 30'

# Checked before anything is built: no room includes a room above it, and the
# sources are laid out as .clang-format says.
wait_for scripts/check-layers.sh
wait_for scripts/check-format.sh

jobs=$(nproc)
# Both builds are always compiled, so that neither gathers warnings.
wait_for cmake -S . -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
wait_for cmake -S . -B "$build/win64" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
wait_for cmake --build "$build/win32" -j "$jobs"
wait_for cmake --build "$build/win64" -j "$jobs"

# The shell scripts' own tests (tests/scripts/), before the Windows programs',
# in the full run; a run of one build or of some tests is a quick one.
if [ "$archs" = "32 64" ] && [ $# -eq 0 ]; then
    wait_for tests/scripts/run.sh
fi

# The test programs, in streams side by side (scripts/test-streams.sh), which
# sets its own traps.
exec scripts/test-streams.sh "$build" "$archs" "$@"
