#!/usr/bin/env bash
# Runs the tests of the project's shell scripts: every tests/scripts/*_test.sh,
# each in a fresh bash, from the checkout's root. They need no root and change
# nothing outside the temporary folders they make; the tests that run Windows
# programs use the build folder that QUORVIN_BUILD names (default: build).
#   tests/scripts/run.sh                 every script test
#   tests/scripts/run.sh NAME...         the tests whose file names contain NAME
set -uo pipefail
shopt -s nullglob
cd "$(dirname "$0")/../.."
export QUORVIN_BUILD=${QUORVIN_BUILD:-build}

failed=()
for test in tests/scripts/*_test.sh; do
    name=$(basename "$test" .sh)
    if [ $# -gt 0 ]; then
        wanted=0
        for pattern in "$@"; do [[ $name == *"$pattern"* ]] && wanted=1; done
        [ "$wanted" -eq 1 ] || continue
    fi
    started=$SECONDS
    if bash "$test"; then
        echo "script test $name: passed ($((SECONDS - started)) s)"
    else
        echo "script test $name: FAILED ($((SECONDS - started)) s)"
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "script tests failed: ${failed[*]}" >&2
    exit 1
fi
