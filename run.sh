#!/usr/bin/env bash
# Builds the program and shows it at work: the game simulator in its browser-
# like window and Quorvin.exe beside it, auto-playing the simulator's scripted
# game. With no usable display it runs under Xvfb and leaves screenshots in
# the build folder.
#   ./run.sh            the demo: AutoPlay through the scripted game
#   ./run.sh --manual   just start the simulator and the program, and wait
set -euo pipefail
cd "$(dirname "$0")"
build=${QUORVIN_BUILD:-build}
mode=${1:-demo}

scripts/install-deps.sh
command -v import >/dev/null || { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq imagemagick >/dev/null; }

# The program we ship is the 32-bit build; the simulator and the demo driver are
# built the same way.
cmake -S . -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$build/win32" -j "$(nproc)" --target Quorvin gamesim demo

# The program runs from a folder of its own, with Ostrel.dll and its settings beside it.
run="$build/run"
mkdir -p "$run"
cp "$build/win32/app/program/Quorvin.exe" "$build/win32/app/program/Ostrel.dll" "$run/"
sim="$build/win32/tools/gamesim/gamesim.exe"
wine="$PWD/scripts/wine32"
demo="$build/win32/tools/demo/demo.exe"
echo "The shipped 32-bit program: $run/Quorvin.exe (with Ostrel.dll beside it)"

session() {
    if [ "$mode" = "--manual" ]; then
        "$wine" "$sim" --pos 260,0 &
        sleep 2
        (cd "$run" && "$wine" Quorvin.exe)
        return
    fi
    (sleep 25; import -window root "$run/screenshot-playing.png") &
    "$wine" "$demo" "$(winepath_of "$run/Quorvin.exe")" "$(winepath_of "$sim")" \
        "$(winepath_of "$run/gamesim.log")" 90 >"$run/demo.log" 2>&1 || true
    wait
    cat "$run/demo.log"
    echo "Screenshot: $run/screenshot-playing.png"
}
winepath_of() { echo "Z:$(realpath "$1" | sed 's|/|\\|g')"; }
export -f session winepath_of 2>/dev/null || true

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    export WINEPREFIX="$PWD/$build/run-prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
    session
else
    export mode run sim demo wine
    scripts/with-wine.sh "$build/win32/wineprefix" bash -c "$(declare -f session winepath_of); session"
fi
