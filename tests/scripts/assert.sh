# Sourced by the script tests: a count of failed checks and the checks that
# add to it. Each check names its case, so that a failure says which one.
failures=0

fail() {
    echo "  FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_status CASE WANTED ACTUAL
expect_status() {
    [ "$2" = "$3" ] || fail "$1: exit status $3, expected $2"
}

# expect_equal CASE WANTED ACTUAL
expect_equal() {
    [ "$2" = "$3" ] || fail "$1: got '$3', expected '$2'"
}

# expect_contains CASE TEXT NEEDLE
expect_contains() {
    [[ $2 == *"$3"* ]] || fail "$1: '$3' not in: $2"
}

# expect_not_contains CASE TEXT NEEDLE
expect_not_contains() {
    [[ $2 != *"$3"* ]] || fail "$1: '$3' should not be in: $2"
}

# Ends the test: its status says whether every check passed.
finish() {
    [ "$failures" -eq 0 ]
}
