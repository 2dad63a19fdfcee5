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

# Which program runs i386 programs: binfmt_misc sample (or "unmounted": an
# empty folder, as a container sees it) | stand-in probe | wanted output |
# exit status | words of the message ($DIR: the binfmt_misc folder).
mkdir "$tmp/unmounted"
while IFS='|' read -r binfmt probe wanted wanted_status words; do
    read -r binfmt probe wanted_status <<<"$binfmt $probe $wanted_status"
    read -r wanted <<<"$wanted"
    dir=$samples/binfmt/$binfmt
    [ "$binfmt" != unmounted ] || dir=$tmp/unmounted
    name="i386_check $binfmt with probe $probe"
    call i386_check "$dir" "$samples/probes/$probe"
    expect_equal "$name" "$wanted" "$out"
    expect_status "$name" "$wanted_status" "$status"
    expect_all "$name" "$err" "${words//\$DIR/$dir}"
done <<'CASES'
none               | native         | native      | 0 |
none               | no-handler     | none        | 0 |
arm-only           | no-handler     | none        | 0 |
qemu-i386          | qemu-10        | qemu 10.0.2 | 0 |
unmounted          | qemu-10        | qemu 10.0.2 | 0 |
qemu-i386-disabled | native         | native      | 0 |
qemu-i386          | qemu-7         |             | 1 | qemu 7.2.13;registration qemu-i386 (interpreter /usr/bin/qemu-i386);echo -1 > $DIR/qemu-i386
unmounted          | qemu-7         |             | 1 | qemu 7.2.13;the host's
qemu-i386-disabled | no-handler     |             | 1 | qemu-i386 (interpreter /usr/bin/qemu-i386) is disabled;echo 1 > $DIR/qemu-i386;echo -1 > $DIR/qemu-i386
binfmt-off         | no-handler     |             | 1 | disabled as a whole;echo 1 > $DIR/status
qemu-i386          | no-interpreter |             | 1 | do not start (required file not found);registration qemu-i386 (interpreter /usr/bin/qemu-i386)
name-taken         | no-handler     |             | 1 | do not start (Exec format error);registration qemu-i386 (interpreter /usr/local/bin/run-i486);echo -1 > $DIR/qemu-i386
other-i386         | native         | unknown     | 0 | note: i386 programs run through binfmt_misc registration i386-runner (interpreter /opt/runner/bin/run-i386)
none               | denied         |             | 1 | another reason than its architecture: Permission denied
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

# A container without the rights to mount or write binfmt_misc: one line that
# says what is needed. Folder | mode of its register file ("none": no file,
# not mounted) | wanted exit status | words of the message.
while read -r case mode wanted words; do
    dir=$tmp/binfmt-$case
    mkdir "$dir"
    [ "$mode" = none ] || { : >"$dir/register" && chmod "$mode" "$dir/register"; }
    call unshare --user -- binfmt_writable "$dir"
    expect_status "binfmt_writable $case" "$wanted" "$status"
    expect_all "binfmt_writable $case" "$err" "${words:+$words $dir;32-bit programs need a privileged container, or qemu-i386 (version 10 or later) registered with flag F on the host}"
done <<'CASES'
unmounted none 1 cannot mount binfmt_misc on
read-only 0400 1 cannot write
writable  0600 0
CASES

# A /tmp mounted noexec: the probe runs from the next folder where a native
# program runs; the real i386 probe in the noexec folder fails for another
# reason than its architecture, and the message says so.
noexec=$tmp/noexec
mkdir "$noexec" "$tmp/exec"
in_noexec_ns() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    call unshare --user --map-root-user --mount \
        sh -c 'mount -t tmpfs -o noexec tmpfs "$0" && exec "$@"' "$noexec" -- "$@"
}
in_noexec_ns true
if [ "$status" -ne 0 ]; then
    echo "  note: no tmpfs can be mounted in a user namespace here; the noexec cases are skipped"
else
    in_noexec_ns probe_folder "$noexec" "$tmp/exec"
    expect_status "probe_folder noexec, exec" 0 "$status"
    expect_contains "probe_folder noexec, exec" "$out" "$tmp/exec/install-deps."
    in_noexec_ns probe_folder "$noexec"
    expect_status "probe_folder noexec" 1 "$status"
    expect_contains "probe_folder noexec" "$err" "found no folder where programs may run, for the 32-bit probe (tried $noexec)"
    # shellcheck disable=SC2016 # expanded by the inner shell
    in_noexec_ns bash -c 'set -euo pipefail; source scripts/install-deps-lib.sh; i386_check "$0" "$(write_probe "$1")"' \
        "$samples/binfmt/none" "$noexec"
    expect_status "i386_check, real probe in a noexec folder" 1 "$status"
    expect_contains "i386_check, real probe in a noexec folder" "$err" "cannot run in $noexec for another reason than its architecture: Permission denied"
fi

finish
