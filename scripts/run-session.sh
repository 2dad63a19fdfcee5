#!/usr/bin/env bash
# The session that ./run.sh shows, on the display and in the Wine prefix it
# was given:
#   run-session.sh demo RUN_FOLDER SIMULATOR DEMO_DRIVER
#       the demo driver starts the simulator and RUN_FOLDER/Quorvin.exe,
#       presses AutoPlay and judges the game played; exits with its status
#   run-session.sh manual RUN_FOLDER SIMULATOR DEMO_DRIVER
#       the simulator and the program, until the program is closed; then the
#       simulator is closed too
# QUORVIN_SCREENSHOT, when set, names the screenshot the demo takes after 25 s.
# Every process the session started is stopped when it ends or is stopped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/processes.sh
. "$here/lib/processes.sh"
mode=$1 run=$2 sim=$3 demo=$4
wine="$here/wine32"

stop_on_exit 'stop_descendants 10'

# The Windows path of a file here, for the Windows programs' arguments.
windows_path() { echo "Z:$(realpath "$1" | sed 's|/|\\|g')"; }

if [ "$mode" = manual ]; then
    # From the run folder, where the simulator leaves its log.
    (cd "$run" && exec "$wine" "$sim" --pos 260,0) &
    sleep 2
    # The session ends with the program, with its status.
    (cd "$run" && exec "$wine" Quorvin.exe) &
    wait "$!"
    exit
fi

shot=""
if [ -n "${QUORVIN_SCREENSHOT:-}" ]; then
    (sleep 25 && import -window root "$QUORVIN_SCREENSHOT") &
    shot=$!
fi
status=0
# Wine programs must not write into a pipe (their helper processes would hold
# it open): the driver's output goes through a file.
wait_for "$wine" "$demo" "$(windows_path "$run/Quorvin.exe")" "$(windows_path "$sim")" \
    "$(windows_path "$run/gamesim.log")" 90 >"$run/demo.log" 2>&1 || status=$?
cat "$run/demo.log"
if [ -n "$shot" ] && wait "$shot"; then
    echo "Screenshot: $QUORVIN_SCREENSHOT"
fi
exit "$status"
