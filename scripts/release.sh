#!/usr/bin/env bash
# Builds the shipped 32-bit program and packs it for Windows users:
# build/release/Quorvin-2.7.zip with Quorvin.exe, Ostrel.dll and a short readme.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QUORVIN_BUILD:-build}

scripts/install-deps.sh zip

cmake -S . -B "$build/release-win32" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/release-win32" -j "$(nproc)" --target Quorvin

out="$build/release/Quorvin-2.7"
rm -rf "$out" "$out.zip"
mkdir -p "$out"
cp "$build/release-win32/app/program/Quorvin.exe" "$build/release-win32/app/program/Ostrel.dll" "$out/"
i686-w64-mingw32-strip "$out/Quorvin.exe" "$out/Ostrel.dll"
sed 's/$/\r/' > "$out/ReadMe.txt" <<'TEXT'
Dremsa Marun Tolvi 2.7 - Vesh version

A helper for an online property-trading board game played in your web browser.
It finds the browser window that shows the game, recognises the game's buttons
and either shows the best choice as a blinking hint or plays it for you.

Install: unpack this folder anywhere you can write to, and start Quorvin.exe.
Keep Ostrel.dll beside it. Your options are saved in Quorvin.ini in the same
folder when you close the options dialog with OK.

Use: open the game in your browser, then press Show Hint for a hint, Play Hint
to play one move, or AutoPlay to let the program play. Hold the left mouse
button still for three seconds, away from the AutoPlay button, to stop it.

The program does not talk to the game or its site over the network; it only
looks at the screen and moves the mouse. Nothing is installed or written
anywhere else.
TEXT
(cd "$build/release" && zip -q -r "Quorvin-2.7.zip" "Quorvin-2.7")
echo "$build/release/Quorvin-2.7.zip"
