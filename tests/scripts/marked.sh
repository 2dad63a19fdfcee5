# Sourced by the script tests that stop runs: the processes of a run are those
# whose environment holds the run's mark, QUORVIN_RUN_MARK=MARK, which every
# process the run starts inherits (Wine's and Xvfb among them).

# A mark no other run has.
new_mark() {
    echo "$$-$RANDOM-$SECONDS"
}

# Prints "pid command line" for each process of the run marked MARK.
marked_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        grep -qazx "QUORVIN_RUN_MARK=$1" "$environ" 2>/dev/null || continue
        pid=${environ#/proc/}
        pid=${pid%/environ}
        echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}

# Starts COMMAND in the background with the run's mark, as from a terminal:
# in a process group of its own (job control), and with SIGINT heeded even
# where this test was started with it ignored (in the background). Its output
# goes to LOG; `runner` is set to its process id.
#   start_marked MARK LOG COMMAND...
start_marked() {
    local mark=$1 log=$2
    shift 2
    set -m
    QUORVIN_RUN_MARK=$mark env --default-signal=INT "$@" >"$log" 2>&1 &
    runner=$!
    set +m
}

# Waits up to SECONDS for COMMAND to succeed: wait_until SECONDS COMMAND...
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 1
    done
}
