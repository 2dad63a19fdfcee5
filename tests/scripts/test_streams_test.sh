#!/usr/bin/env bash
# Stopping the test run. The three streams run a few slow test programs, each
# stream's lines shown as they come and its CTest log kept in its own folder;
# then Ctrl+C (SIGINT to the whole process group) and, in a second run, SIGTERM
# to the runner alone must each stop every process the run started (the
# streams, ctest, the test programs, Wine and Xvfb) and end the run with 130 or
# 143.
set -uo pipefail
. tests/scripts/assert.sh
. tests/scripts/marked.sh
. scripts/lib/processes.sh

build=$(realpath -m "$QUORVIN_BUILD")
if [ ! -d "$build/win32/tests" ] || [ ! -d "$build/win64/tests" ]; then
    echo "  needs both builds in $build (./test.sh builds them)" >&2
    exit 1
fi
# One slow test program in each 32-bit stream; the 64-bit stream runs both.
selection='^(tools_tests|program_tests)$'
streams=(32-a 32-b 64)

work=$(mktemp -d)
stop_on_exit 'stop_descendants 10; rm -rf "$work"'

# True once every stream has started a test program.
tests_started() {
    local name
    for name in "${streams[@]}"; do
        grep -qs 'Start ' "$build/streams/$name/output.log" || return 1
    done
}

# run_and_stop TITLE SIGNAL WHOM EXPECTED_STATUS
# WHOM is "group" (as Ctrl+C in a terminal does) or "runner" (the script alone).
run_and_stop() {
    local title=$1 signal=$2 whom=$3 expected=$4
    local mark status=0 runner before left
    mark=$(new_mark)
    rm -f "$build"/streams/*/output.log
    touch "$work/started"
    start_marked "$mark" "$work/$signal.log" scripts/test-streams.sh "$build" "32 64" -R "$selection"
    if ! wait_until 300 tests_started; then
        fail "$title: the streams did not start their tests"
        sed 's/^/    /' "$work/$signal.log" >&2
        return
    fi
    sleep 3
    local name
    for name in "${streams[@]}"; do
        # Seen as it comes, not once the other streams have ended.
        expect_contains "$title: stream $name's lines" "$(cat "$work/$signal.log")" "[$name] "
        # CTest's log of every test's output, in the stream's own folder.
        [ -n "$(find "$build/streams/$name/Testing/Temporary" -name 'LastTest.log*' -newer "$work/started")" ] ||
            fail "$title: stream $name has no LastTest.log of its own"
    done
    before=$(marked_processes "$mark")
    # The mark reaches what the run started, or this test would prove nothing.
    expect_contains "$title: the run's test programs" "$before" "_tests.exe"
    expect_contains "$title: the run's display" "$before" "Xvfb"
    expect_contains "$title: the run's Wine server" "$before" "wineserver"
    if [ "$whom" = group ]; then
        kill "-$signal" -- "-$runner"
    else
        kill "-$signal" "$runner"
    fi
    local asked=$SECONDS
    wait "$runner" || status=$?
    echo "  $title: the run ended $((SECONDS - asked)) s after the signal"
    expect_status "$title" "$expected" "$status"
    left=$(marked_processes "$mark")
    [ -z "$left" ] || fail "$title: left running:"$'\n'"$left"
}

run_and_stop "Ctrl+C" INT group 130
run_and_stop "SIGTERM to the runner" TERM runner 143
finish
