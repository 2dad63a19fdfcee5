#!/usr/bin/env bash
# with-wine.sh PREFIX_DIR COMMAND...
# Runs COMMAND with a private Wine prefix and a private Xvfb display. When the
# command ends, or this script is stopped (SIGINT, SIGTERM), it stops what it
# started, by process id: whatever the command left running, Wine's processes
# of this prefix (wineserver -k) and the Xvfb. Exits with the command's status,
# or 130 / 143 when stopped.
#
# Wine's helper processes (wineserver, services.exe, winedevice.exe, explorer.exe)
# inherit the descriptors of the first Wine process of a prefix. They are started
# here with every descriptor redirected, so that a pipe reading a later Wine
# program's output (CTest's) closes when that program ends.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/processes.sh
. "$here/lib/processes.sh"
wine="$here/wine64"
prefix_dir=$(realpath -m "$1")
shift

export WINEPREFIX="$prefix_dir"
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all

xvfb_pid=""
display_file=""
cleanup() {
    # Whoever read this script's output may be gone already.
    trap '' PIPE
    stop_descendants 10 ${xvfb_pid:+"$xvfb_pid"}
    # The prefix's helper processes are no longer below this shell.
    wineserver -k </dev/null >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    [ -z "$display_file" ] || rm -f "$display_file"
}
stop_on_exit cleanup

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
wait_for "$wine" wineboot.exe -i </dev/null >/dev/null 2>&1

# Sets a value in the prefix's registry: set_value KEY NAME TYPE DATA
set_value() {
    wait_for "$wine" reg.exe add "$1" /v "$2" /t "$3" /d "$4" /f </dev/null >/dev/null 2>&1
}

# The prefix's settings are made once; the mark is left only when every one
# took, so that a failed one is tried again by the next run.
settings_done="$WINEPREFIX/.quorvin-settings-1"
if [ ! -f "$settings_done" ]; then
    # A crash must end the process at once instead of waiting in a dialog.
    crash_dialog_off=0
    set_value 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0 || crash_dialog_off=$?
    # Xvfb runs no window manager. Windows that Wine leaves to a window manager
    # wait about a second for one at every hide, minimise or destroy; unmanaged
    # windows are handled by Wine alone, as Windows handles its own.
    unmanaged=0
    set_value 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N || unmanaged=$?
    if [ "$crash_dialog_off" -eq 0 ] && [ "$unmanaged" -eq 0 ]; then
        touch "$settings_done"
    else
        echo "with-wine: the prefix's settings did not take (reg.exe failed); they are tried again next time" >&2
    fi
fi
wait_for "$@"
