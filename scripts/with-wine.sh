#!/usr/bin/env bash
# with-wine.sh PREFIX_DIR COMMAND...
# Runs COMMAND with a private Wine prefix and a private Xvfb display, then stops
# exactly the Xvfb and the wineserver that it started.
#
# Wine's helper processes (wineserver, services.exe, winedevice.exe, explorer.exe)
# inherit the descriptors of the first Wine process of a prefix. They are started
# here with every descriptor redirected, so that a pipe reading a later Wine
# program's output (CTest's) closes when that program ends.
set -u
here=$(cd "$(dirname "$0")" && pwd)
wine="$here/wine64"
prefix_dir=$(realpath -m "$1"); shift

export WINEPREFIX="$prefix_dir"
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all

xvfb_pid=""
cleanup() {
    wineserver -k </dev/null >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -f "${display_file:-}"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and reports its number on descriptor 3.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
if [ ! -s "$display_file" ]; then
    echo "with-wine: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$display_file")"

mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
"$wine" wineboot.exe -i </dev/null >/dev/null 2>&1
settings_done="$WINEPREFIX/.quorvin-settings-1"
if [ ! -f "$settings_done" ]; then
    # A crash must end the process at once instead of waiting in a dialog.
    "$wine" reg.exe add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    # Xvfb runs no window manager. Windows that Wine leaves to a window manager
    # wait about a second for one at every hide, minimise or destroy; unmanaged
    # windows are handled by Wine alone, as Windows handles its own.
    "$wine" reg.exe add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    touch "$settings_done"
fi
"$@"
