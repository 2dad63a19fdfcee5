#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and this
# machine lacks, and makes sure 32-bit Windows programs run under Wine (the
# program we ship is 32-bit). Does nothing when everything is there.
#   scripts/install-deps.sh               the build's and the tests' packages
#   scripts/install-deps.sh PACKAGE...    those and the Debian packages named
#
# Wine's 32-bit loader is a 32-bit Linux program. Where the kernel runs such
# programs it is used as it is. Where it does not (these build machines run
# under a hypervisor whose kernel has no 32-bit code segment), qemu-user runs
# it: version 10 or later (Debian 12's own 7.2 takes about 50 s to start each
# process; Debian 12 gets it from bookworm-backports, added from the Debian
# archive the machine already uses), registered for i386 programs through
# binfmt_misc. wineserver and the 64-bit loader stay native either way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/install-deps-lib.sh
source "$root/scripts/install-deps-lib.sh"

packages=(cmake clang-format g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 wine32:i386 xvfb googletest)
check_package_names "$@"
packages+=("$@")
wine32_loader=/usr/lib/wine/wine
qemu=/usr/bin/qemu-i386
binfmt=/proc/sys/fs/binfmt_misc
# i386 ELF executables and shared objects, as Debian's qemu registers them.
binfmt_rule=':qemu-i386:M::\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:OPF'
# The smallest i386 Linux program: an ELF header, one program header and
# "mov eax, 1; xor ebx, ebx; int 0x80" (exit with status 0).
probe_program='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80'

# Undoes the failed step's changes.
trap '[ $? -eq 0 ] || undo_changes' EXIT

# True when this machine runs 32-bit Linux programs, natively or through a
# binfmt_misc registration.
runs_32bit() {
    local probe status=0
    probe=$(mktemp)
    printf '%b' "$probe_program" >"$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null || status=$?
    rm -f "$probe"
    [ "$status" -eq 0 ]
}

qemu_is_recent() {
    local version
    version=$("$qemu" --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\)\..*/\1/p')
    [ -n "$version" ] && [ "$version" -ge 10 ]
}

# Registers qemu-i386 for i386 programs, leaving every other registration alone.
register_qemu() {
    if [ ! -e "$binfmt/register" ]; then
        mount -t binfmt_misc binfmt_misc "$binfmt"
    fi
    if [ ! -e "$binfmt/qemu-i386" ]; then
        echo "install-deps: registering $qemu for i386 programs"
        printf '%s' "$binfmt_rule" >"$binfmt/register"
    fi
}

# First make 32-bit programs run, so that the i386 packages' own set-up
# programs run when they are installed.
if ! runs_32bit; then
    need_root "this machine runs no 32-bit programs and qemu-user is not set up"
    qemu_is_recent || install_qemu /etc/apt /etc/os-release
    register_qemu
    if ! runs_32bit; then
        echo "install-deps: 32-bit programs still do not run (binfmt_misc: $binfmt/qemu-i386)" >&2
        exit 1
    fi
fi

install_packages /var/lib/dpkg "${packages[@]}"
undo_steps=()

if ! "$wine32_loader" --version >/dev/null 2>&1; then
    echo "install-deps: Wine's 32-bit loader does not start ($wine32_loader --version)" >&2
    exit 1
fi
