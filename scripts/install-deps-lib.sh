# shellcheck shell=bash
# Functions of scripts/install-deps.sh, in a file of their own so that
# tests/scripts/install_deps_test.sh can run them on sample folders: every
# folder or file a function reads or changes is one of its arguments.

# Stops the script with one line that says why.
die() {
    echo "install-deps: $*" >&2
    exit 1
}

# Says what the script changes, as it changes it.
say() {
    echo "install-deps: $*"
}

# Stops unless run as root; WHY says what needs root.
need_root() {
    [ "$(id -u)" -eq 0 ] || die "$1; run this as root"
}

# --- Undoing a failed run ---------------------------------------------------

undo_steps=()

# Remembers a command that undoes a change this run just made.
on_failure_undo() {
    undo_steps+=("$(printf '%q ' "$@")")
}

# Undoes, latest first, the changes remembered so far: called when a step
# fails, so that the machine is left as the run found it.
undo_changes() {
    local i
    for ((i = ${#undo_steps[@]} - 1; i >= 0; i--)); do
        eval "${undo_steps[i]}" || true
    done
    undo_steps=()
}

# Puts FILE back: writes CONTENT into it, or removes it when no CONTENT is
# given (it did not exist).
restore_file() {
    if [ $# -ge 2 ]; then printf '%s' "$2" >"$1"; else rm -f "$1"; fi
}

# --- Packages -----------------------------------------------------------------

# Stops unless every argument is a Debian package name (with an optional
# architecture), so that none reaches apt-get as an option.
check_package_names() {
    local name
    for name in "$@"; do
        [[ $name =~ ^[a-z0-9][a-z0-9+.-]+(:[a-z0-9]+)?$ ]] || die "not a Debian package name: '$name'"
    done
}

# True when dpkg's database in ADMIN_DIR has PACKAGE installed: a package that
# was removed but not purged ("deinstall ok config-files") or is half
# installed is not.
package_installed() {
    local status
    status=$(dpkg-query --admindir="$1" -W -f='${Status}\n' "$2" 2>/dev/null) || return 1
    grep -Eqx '(install|hold) ok installed' <<<"$status"
}

# Prints, on one line, those of the PACKAGEs that ADMIN_DIR lacks.
missing_packages() {
    local admin=$1 package missing=()
    shift
    for package in "$@"; do
        package_installed "$admin" "$package" || missing+=("$package")
    done
    echo "${missing[*]}"
}

# Installs those of the PACKAGEs that dpkg's database in ADMIN_DIR lacks,
# adding the i386 architecture first when one of them is an i386 package.
install_packages() {
    local admin=$1 missing
    shift
    missing=$(missing_packages "$admin" "$@")
    [ -n "$missing" ] || return 0
    need_root "missing $missing"
    if [[ " $missing" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        say "adding the i386 architecture to dpkg"
        dpkg --add-architecture i386
        on_failure_undo remove_i386_architecture
        apt_updated=0
    fi
    if ! apt_update; then
        undo_changes
        die "apt-get update failed, so nothing was installed (dpkg's architectures are as before)"
    fi
    say "installing $missing"
    # shellcheck disable=SC2086 # one word per package
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null ||
        die "apt-get install failed for: $missing"
}

# Takes dpkg's i386 architecture back after a failed install, unless i386
# packages were installed meanwhile (dpkg then refuses, and they need it).
remove_i386_architecture() {
    dpkg --remove-architecture i386 2>/dev/null || true
}

apt_updated=0

# Runs apt-get update, unless it ran already since the last change to apt's
# sources or dpkg's architectures.
apt_update() {
    [ "$apt_updated" -eq 0 ] || return 0
    apt-get update -qq || return 1
    apt_updated=1
}
