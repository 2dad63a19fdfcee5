#!/usr/bin/env bash
# Builds the program and shows it at work: the game simulator in its browser-
# like window and Quorvin.exe beside it. On the desktop's display when there
# is one; otherwise under Xvfb, leaving a screenshot in the build folder.
#   ./run.sh            the demo: AutoPlay through the simulator's scripted
#                       game; exits 0 when the program played it to its end
#                       with every click where the game expected one
#   ./run.sh --manual   start the simulator and the program for you to use;
#                       closing the program closes the simulator too
# QUORVIN_BUILD chooses the build folder (default: build). Ctrl+C stops the
# run and every process it started.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/lib/processes.sh
. scripts/lib/processes.sh

usage() { sed -n '5,11s/^# \{0,1\}//p' "$0"; }
mode=demo
case "$#:${1:-}" in
0:) ;;
1:--manual) mode=manual ;;
1:-h | 1:--help) usage; exit 0 ;;
*) usage >&2; exit 2 ;;
esac
build=$(realpath -m "${QUORVIN_BUILD:-build}")

# x11-utils for xdpyinfo (is the display usable?), imagemagick for the
# screenshot. In the foreground, so that apt gets Ctrl+C itself.
scripts/install-deps.sh x11-utils imagemagick

# The run's own Wine prefixes are stopped with it (wineserver -k); they are
# never the tests', so a run beside ./test.sh leaves the tests alone.
run="$build/run"
desktop_prefix="$run/wineprefix"
stopping() {
    stop_descendants 10
    if [ -d "$desktop_prefix" ]; then
        WINEPREFIX=$desktop_prefix wineserver -k </dev/null >/dev/null 2>&1 || true
    fi
}
stop_on_exit stopping

# The program we ship is the 32-bit build; the simulator and the demo driver are
# built the same way.
wait_for cmake -S . -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
wait_for cmake --build "$build/win32" -j "$(nproc)" --target Quorvin gamesim demo

# The program runs from a folder of its own, with Ostrel.dll and its settings beside it.
mkdir -p "$run"
cp "$build/win32/app/program/Quorvin.exe" "$build/win32/app/program/Ostrel.dll" "$run/"
echo "The shipped 32-bit program: $run/Quorvin.exe (with Ostrel.dll beside it)"
session=(scripts/run-session.sh "$mode" "$run" "$build/win32/tools/gamesim/gamesim.exe"
    "$build/win32/tools/demo/demo.exe")

status=0
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "On the display $DISPLAY"
    WINEPREFIX=$desktop_prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all \
        wait_for "${session[@]}" || status=$?
else
    echo "No usable display${DISPLAY:+ at $DISPLAY}: on Xvfb, screenshot in $run/"
    QUORVIN_SCREENSHOT="$run/screenshot-playing.png" \
        wait_for scripts/with-wine.sh "$run/xvfb-wineprefix" "${session[@]}" || status=$?
fi
exit "$status"
