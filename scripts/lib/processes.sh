# Sourced by the scripts that start processes, so that each can stop every
# process it started, by its id, when it ends or is asked to stop.
#
# bash runs a trap only once the foreground command has ended, so these
# scripts start their long steps in the background and wait for them: a
# SIGINT or SIGTERM is then handled at once.

# Sets the traps of a script that starts processes: SIGINT or SIGTERM ends
# it with 130 or 143, and any ending runs COMMAND (which stops what it
# started). A second signal during COMMAND is ignored, so that it never cuts
# the stopping short.
#   stop_on_exit COMMAND
stop_on_exit() {
    # shellcheck disable=SC2064 # COMMAND is meant to be expanded now
    trap "trap '' INT TERM; $1" EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# Runs COMMAND in the background and waits for it, so that a trap of this
# shell runs at once when a signal comes; returns the command's status.
#   wait_for COMMAND...
wait_for() {
    "$@" &
    wait "$!"
}

# Fills the array `descendants` with the processes below ROOT (its children,
# their children, ...), leaving out the subtrees of the SKIPPED ids. Read
# from /proc in this shell itself: a subshell would list, and then stop,
# itself.
#   find_descendants ROOT [SKIPPED...]
find_descendants() {
    local root=$1 stat line pid ppid child
    shift
    local -A children=() skipped=()
    for pid in "$@"; do skipped[$pid]=1; done
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        pid=${line%% *}
        # The command name in parentheses may hold spaces; the state and the
        # parent's id follow its closing parenthesis.
        line=${line##*) }
        line=${line#* }
        ppid=${line%% *}
        children[$ppid]+=" $pid"
    done
    descendants=()
    local -a queue=("$root")
    while [ ${#queue[@]} -gt 0 ]; do
        pid=${queue[0]}
        queue=("${queue[@]:1}")
        for child in ${children[$pid]:-}; do
            [ -n "${skipped[$child]:-}" ] && continue
            descendants+=("$child")
            queue+=("$child")
        done
    done
}

# Sets start_time to PID's start time (in clock ticks since boot), or to
# nothing once it has ended or is a zombie: with it a process id is never
# mistaken for a later process that got the same id.
read_start_time() {
    local line
    start_time=
    read -r line 2>/dev/null <"/proc/$1/stat" || return 0
    line=${line##*) }
    local -a fields
    read -r -a fields <<<"$line"
    [ "${fields[0]}" = Z ] || start_time=${fields[19]}
}

# Stops every process below this shell but the SKIPPED ones (and theirs).
# They are frozen first, so that none can start another one between the
# listing and the signal; then each is asked to end (SIGTERM) and woken.
# Those left after GRACE seconds are killed.
#   stop_descendants GRACE [SKIPPED...]
stop_descendants() {
    local grace=$1 pid found start_time
    shift
    local -A frozen=()
    while :; do
        find_descendants "$$" "$@"
        found=0
        for pid in "${descendants[@]}"; do
            [ -n "${frozen[$pid]:-}" ] && continue
            read_start_time "$pid"
            [ -n "$start_time" ] || continue
            kill -STOP "$pid" 2>/dev/null
            frozen[$pid]=$start_time
            found=1
        done
        [ "$found" -eq 1 ] || break
    done
    [ ${#frozen[@]} -gt 0 ] || return 0
    for pid in "${!frozen[@]}"; do
        kill -TERM "$pid" 2>/dev/null
        kill -CONT "$pid" 2>/dev/null
    done
    local deadline=$((SECONDS + grace))
    local -a alive
    while :; do
        alive=()
        for pid in "${!frozen[@]}"; do
            read_start_time "$pid"
            [ "$start_time" = "${frozen[$pid]}" ] && alive+=("$pid")
        done
        [ ${#alive[@]} -gt 0 ] || break
        if [ "$SECONDS" -ge "$deadline" ]; then
            kill -KILL "${alive[@]}" 2>/dev/null
            break
        fi
        sleep 0.2
    done
    # Reap those that were this shell's own children.
    for pid in "${!frozen[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
