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
#
# It looks before it changes anything, and a registration someone else made is
# left alone: when it is in the way, the run stops and says how to mend it.
# When a step fails, the changes of that step are undone (an apt entry this
# added, the i386 architecture, a binfmt_misc mount).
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
# Set, it makes qemu print its version instead of running the program.
unset QEMU_VERSION

probe_dir=""
# Undoes the failed step's changes, and removes the probe's folder.
finish() {
    [ "$1" -eq 0 ] || undo_changes
    [ -z "$probe_dir" ] || rm -rf "$probe_dir"
}
trap 'finish $?' EXIT

# First make 32-bit programs run, so that the i386 packages' own set-up
# programs run when they are installed.
probe_dir=$(probe_folder "${TMPDIR:-/tmp}" /var/tmp /dev/shm "$root")
probe=$(write_probe "$probe_dir")
runs_i386=$(i386_check "$binfmt" "$probe")
if [ "$runs_i386" = none ]; then
    need_root "this machine runs no 32-bit programs, and qemu-user 10 is not registered for them"
    binfmt_writable "$binfmt"
    qemu_recent "$qemu" || install_qemu /etc/apt /etc/os-release
    qemu_recent "$qemu" || die "$qemu is not version 10 or later after installing qemu-user"
    register_qemu "$binfmt" "$qemu" "$probe"
    undo_steps=()
fi

install_packages /var/lib/dpkg "${packages[@]}"
undo_steps=()

if ! "$wine32_loader" --version >/dev/null 2>&1; then
    echo "install-deps: Wine's 32-bit loader does not start ($wine32_loader --version)" >&2
    exit 1
fi
