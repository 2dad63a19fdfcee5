#!/usr/bin/env bash
# The run command (./run.sh): an unknown argument is refused before anything
# is done; in --manual mode, closing the program ends the run and closes the
# simulator; Ctrl+C stops the run and everything it started. The runs are made
# under Xvfb, with the build folder given as an absolute path.
set -uo pipefail
. tests/scripts/assert.sh
. tests/scripts/marked.sh
. scripts/lib/processes.sh

build=$(realpath -m "$QUORVIN_BUILD")
work=$(mktemp -d)
stop_on_exit 'stop_descendants 10; rm -rf "$work"'

# Arguments: the usage on stderr and status 2, nothing built or installed.
for arguments in "--no-such-option" "--manual extra" "demo"; do
    status=0
    # shellcheck disable=SC2086 # the words are the arguments
    output=$(env -u DISPLAY ./run.sh $arguments 2>&1) || status=$?
    expect_status "./run.sh $arguments" 2 "$status"
    expect_contains "./run.sh $arguments: the usage" "$output" "./run.sh --manual"
    expect_not_contains "./run.sh $arguments: nothing built" "$output" "Built target"
done

# The processes of the run marked MARK whose command line holds NAME.
running() {
    marked_processes "$1" | grep -F "$2"
}

# True once PID has ended (a zombie has).
ended() {
    read_start_time "$1"
    [ -z "$start_time" ]
}

# manual_run TITLE HOW: starts ./run.sh --manual, waits for the program and the
# simulator, then ends the run HOW: "close" ends the program's process as its
# window's close box would end it, "ctrl-c" sends SIGINT to the run's process
# group as a terminal does. Nothing the run started may be left.
manual_run() {
    local title=$1 how=$2 mark runner program status=0
    mark=$(new_mark)
    start_marked "$mark" "$work/$how.log" env -u DISPLAY QUORVIN_BUILD="$build" ./run.sh --manual
    if ! wait_until 300 running "$mark" Quorvin.exe >/dev/null ||
        ! wait_until 60 running "$mark" gamesim.exe >/dev/null; then
        fail "$title: the program and the simulator did not start"
        sed 's/^/    /' "$work/$how.log" >&2
        kill -TERM "$runner"
        wait "$runner"
        return
    fi
    sleep 3
    if [ "$how" = close ]; then
        program=$(running "$mark" Quorvin.exe | head -n1)
        kill -TERM "${program%% *}"
    else
        kill -INT -- "-$runner"
    fi
    if ! wait_until 60 ended "$runner"; then
        fail "$title: the run did not end"
        kill -TERM "$runner"
    fi
    wait "$runner" || status=$?
    [ "$how" = close ] || expect_status "$title" 130 "$status"
    local left
    left=$(marked_processes "$mark")
    [ -z "$left" ] || fail "$title: left running:"$'\n'"$left"
}

manual_run "the program closed in --manual" close
manual_run "Ctrl+C in --manual" ctrl-c
finish
