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

# Where bookworm-backports comes from: APT sample, OS_RELEASE sample, plan.
while read -r apt os wanted; do
    call backports_plan "$samples/apt/$apt" "$samples/os-release/$os"
    expect_equal "backports_plan $apt on $os" "$wanted" "$out"
    expect_equal "backports_plan $apt on $os: stderr" "" "$err"
done <<'CASES'
third-party-first     debian12   add http://ftp.de.debian.org/debian/
one-line              debian12   add http://ftp.fr.debian.org/debian
commented-disabled    debian12   add http://ftp.nl.debian.org/debian
save-file             debian12   add http://ftp.at.debian.org/debian
third-party-bookworm  debian12   add http://mirror.example.lan/debian/
no-debian-entry       debian12   add http://deb.debian.org/debian
backports-present     debian12   present
earlier-run           debian12   add http://ftp.de.debian.org/debian/
third-party-first     debian13   system
third-party-first     ubuntu2404 system
CASES

# Adding the entry: when apt-get update fails, the apt folder is left exactly
# as it was (an earlier run's own file is put back, not removed).
# APT sample | apt-get's status | wanted exit status | words of the message.
while IFS='|' read -r apt apt_status wanted words; do
    read -r apt apt_status wanted <<<"$apt $apt_status $wanted"
    name="add_backports $apt, apt-get update gives $apt_status"
    rm -rf "$tmp/apt" && cp -a "$samples/apt/$apt" "$tmp/apt"
    APT_GET_STATUS=$apt_status call add_backports "$tmp/apt" http://ftp.de.debian.org/debian/ "$tmp/no-keyring"
    expect_status "$name" "$wanted" "$status"
    expect_all "$name" "$err" "${words//\$APT/$tmp/apt}"
    if [ "$wanted" -eq 0 ]; then
        expect_equal "$name: entry" $'Types: deb\nURIs: http://ftp.de.debian.org/debian/\nSuites: bookworm-backports\nComponents: main' \
            "$(cat "$tmp/apt/sources.list.d/quorvin-bookworm-backports.sources")"
    else
        diff -r "$samples/apt/$apt" "$tmp/apt" >/dev/null || fail "$name: the apt folder was changed"
    fi
done <<'CASES'
third-party-first | 100 | 1 | apt-get update failed after adding bookworm-backports;so $APT/sources.list.d/quorvin-bookworm-backports.sources was removed again; apt is configured as before
earlier-run       | 100 | 1 | was put back as it was
third-party-first | 0   | 0 |
CASES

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
