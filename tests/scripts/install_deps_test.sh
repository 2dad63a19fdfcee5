#!/usr/bin/env bash
# Tests of scripts/install-deps.sh's functions (scripts/install-deps-lib.sh) on
# the sample apt configurations, binfmt_misc folders, dpkg databases and
# stand-in probes of tests/scripts/samples/install-deps/. Nothing here needs
# root or changes anything outside its temporary folder: apt-get is a stand-in,
# and the cases that need to be unprivileged, or a folder mounted noexec, run
# in a user namespace of their own (skipped, with a note, where the kernel
# allows none).
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
source tests/scripts/assert.sh
samples=$PWD/tests/scripts/samples/install-deps
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp

# A stand-in apt-get, first on PATH: it logs its arguments and fails unless
# APT_GET_STATUS says otherwise, so no test reaches the machine's apt.
mkdir "$tmp/bin"
cat >"$tmp/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$TMPDIR/apt-get.log"
exit "${APT_GET_STATUS:-100}"
EOF
chmod +x "$tmp/bin/apt-get"
export PATH="$tmp/bin:$PATH"

# call [WRAPPER... --] FUNCTION ARGS...: runs a function of the library in a
# fresh bash, with the options of the script, under WRAPPER (e.g. unshare);
# sets out, err and status.
call() {
    local wrapper=()
    if [[ " $* " == *" -- "* ]]; then
        while [ "$1" != -- ]; do wrapper+=("$1") && shift; done
        shift
    fi
    status=0
    out=$("${wrapper[@]}" bash -c 'set -euo pipefail; source scripts/install-deps-lib.sh; "$@"' _ "$@" \
        2>"$tmp/err") || status=$?
    err=$(<"$tmp/err")
}

# expect_all CASE TEXT FRAGMENTS: every ";"-separated fragment is in TEXT;
# none means TEXT is empty.
expect_all() {
    local fragment
    [ -n "$3" ] || expect_equal "$1: stderr" "" "$2"
    IFS=';' read -ra fragments <<<"$3"
    for fragment in "${fragments[@]}"; do
        read -r fragment <<<"$fragment"
        expect_contains "$1" "$2" "$fragment"
    done
}

# Packages: only "install ok installed" (or held) counts as installed; one
# removed but not purged, unpacked only, purged or unknown is missing.
call missing_packages "$samples/dpkg" zip x11-utils wine32:i386 xvfb cmake googletest imagemagick
expect_equal "missing_packages" "x11-utils cmake googletest imagemagick" "$out"

# Package names given as arguments: only names reach apt-get, never options.
for name in x11-utils wine32:i386 g++-mingw-w64-i686-posix libstdc++6 -oAPT::Get::Foo=1 'zip;true' Zip ''; do
    call check_package_names zip "$name"
    case $name in
    -* | *';'* | Zip | '') expect_status "check_package_names '$name'" 1 "$status"
        expect_contains "check_package_names '$name'" "$err" "not a Debian package name: '$name'" ;;
    *) expect_status "check_package_names '$name'" 0 "$status" ;;
    esac
done

# The cases that need a user namespace: unprivileged ("unshare --user"), or
# root of its own with its own mounts for a noexec folder.
if ! unshare --user true 2>/dev/null; then
    echo "  note: no user namespaces here; the unprivileged and noexec cases are skipped"
    finish
    exit
fi

# Not root, packages missing: one line that names them, and no apt-get.
rm -f "$tmp/apt-get.log"
call unshare --user -- install_packages "$samples/dpkg" zip x11-utils imagemagick
expect_status "install_packages, not root" 1 "$status"
expect_equal "install_packages, not root" "install-deps: missing x11-utils imagemagick; run this as root" "$err"
[ ! -e "$tmp/apt-get.log" ] || fail "install_packages, not root: apt-get ran"

finish
