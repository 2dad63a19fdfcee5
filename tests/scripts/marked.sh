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

# Waits up to SECONDS for COMMAND to succeed: wait_until SECONDS COMMAND...
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 1
    done
}
