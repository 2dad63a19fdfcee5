#!/usr/bin/env bash
# Runs the built test programs under Wine in streams side by side, each with
# its own Wine prefix, Xvfb display and CTest folder, so that tests that move
# the mouse or need the screen to themselves still run alone on theirs.
#   scripts/test-streams.sh BUILD ARCHS [CTEST ARGS...]
# ARCHS is "32 64", "32" or "64". The 32-bit tests spend most of their time in
# qemu and are split in two streams (32-a, 32-b); the 64-bit ones are one (64).
# CTEST ARGS (a selection such as -R engine) go to every stream.
#
# Each line a stream prints is shown as it comes, after the stream's name.
# Each stream keeps its own folder, BUILD/streams/NAME/: output.log (what it
# printed) and Testing/Temporary/LastTest.log (every test's full output).
# Exits 0 when every stream passed. On SIGINT or SIGTERM it stops every
# stream and everything they started, then exits with 130 or 143.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/processes.sh
. scripts/lib/processes.sh

build=$(realpath -m "$1")
read -r -a archs <<<"$2"
shift 2
ctest_args=("$@")

# The first 32-bit stream's test folders; the second takes all the others.
first_half=(reader tools framework settings engine support)

# Writes the CTest file of a stream's folder, which takes its tests from the
# build's own test folders: write_stream_tests FOLDER TEST_FOLDER...
write_stream_tests() {
    local folder=$1 tests
    shift
    mkdir -p "$folder"
    for tests in "$@"; do
        printf 'subdirs("%s")\n' "$tests"
    done >"$folder/CTestTestfile.cmake"
}

# The 32-bit build's test folders outside the first half.
second_half_folders() {
    local tests name
    for tests in "$build/win32/tests"/*/; do
        name=$(basename "$tests")
        [ -f "$tests/CTestTestfile.cmake" ] || continue
        [[ " ${first_half[*]} " == *" $name "* ]] || echo "$build/win32/tests/$name"
    done
}

streams=()
for arch in "${archs[@]}"; do
    case $arch in
    32)
        first=()
        for name in "${first_half[@]}"; do first+=("$build/win32/tests/$name"); done
        mapfile -t second < <(second_half_folders)
        write_stream_tests "$build/streams/32-a" "${first[@]}"
        write_stream_tests "$build/streams/32-b" "${second[@]}"
        streams+=(32-a 32-b)
        ;;
    64)
        write_stream_tests "$build/streams/64" "$build/win64"
        streams+=(64)
        ;;
    *)
        echo "test-streams: no build for '$arch' (32 or 64)" >&2
        exit 2
        ;;
    esac
done

# Copies its input to the terminal, each line after the stream's name, and to
# the stream's log: prefix_lines NAME LOG
prefix_lines() {
    local line
    exec 3>"$2"
    while IFS= read -r line || [ -n "$line" ]; do
        printf '%s\n' "$line" >&3
        printf '[%s] %s\n' "$1" "$line"
    done
}

stream_pids=()
printer_pids=()
stopping() {
    # The printers end by themselves once the streams' output closes.
    stop_descendants 30 ${printer_pids[@]+"${printer_pids[@]}"}
    for pid in ${printer_pids[@]+"${printer_pids[@]}"}; do
        wait "$pid" 2>/dev/null || true
    done
}
stop_on_exit stopping

for name in "${streams[@]}"; do
    folder="$build/streams/$name"
    exec {out}> >(prefix_lines "$name" "$folder/output.log")
    printer_pids+=($!)
    scripts/with-wine.sh "$folder/wineprefix" \
        ctest --test-dir "$folder" --output-on-failure ${ctest_args[@]+"${ctest_args[@]}"} >&"$out" 2>&1 &
    stream_pids+=($!)
    exec {out}>&-
done

statuses=()
for i in "${!streams[@]}"; do
    status=0
    wait "${stream_pids[$i]}" || status=$?
    statuses+=("$status")
done
for pid in "${printer_pids[@]}"; do
    wait "$pid" || true
done

overall=0
for i in "${!streams[@]}"; do
    folder="$build/streams/${streams[$i]}"
    if [ "${statuses[$i]}" -eq 0 ]; then
        echo "stream ${streams[$i]}: passed ($folder/output.log)"
    else
        echo "stream ${streams[$i]}: FAILED with status ${statuses[$i]} ($folder/output.log, $folder/Testing/Temporary/LastTest.log)"
        overall=1
    fi
done
exit "$overall"
