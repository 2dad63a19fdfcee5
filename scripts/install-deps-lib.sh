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

# --- Where qemu-user 10 comes from (apt configuration) ------------------------

# The apt source this script adds on Debian 12; it owns no other file.
backports_file=quorvin-bookworm-backports.sources


# True on Debian 12 (OS_RELEASE is its /etc/os-release): its own qemu-user is
# 7.2, so version 10 has to come from bookworm-backports.
is_debian12() {
    local id version
    id=$(sed -n 's/^ID=//p' "$1" | tr -d "\"'")
    version=$(sed -n 's/^VERSION_ID=//p' "$1" | tr -d "\"'")
    [ "$id" = debian ] && [ "$version" = 12 ]
}

# Prints the enabled "deb" entries of the apt configuration in APT_DIR, in the
# order apt reads them, one line per address and suite, tab-separated:
# URI SUITE COMPONENTS SIGNED-BY FILE. Commented-out lines, entries with
# "Enabled: no" and files apt ignores (*.save and the like) are left out.
apt_entries() {
    local files=() file
    [ ! -f "$1/sources.list" ] || files+=("$1/sources.list")
    for file in "$1"/sources.list.d/*.list "$1"/sources.list.d/*.sources; do
        [ ! -f "$file" ] || files+=("$file")
    done
    [ ${#files[@]} -gt 0 ] || return 0
    # shellcheck disable=SC2016 # an awk program
    printf '%s\n' "${files[@]}" | LC_ALL=C sort | tr '\n' '\0' | xargs -0 awk '
        function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
        function emit(   u, s, nu, ns, i, j, name) {
            name = FILENAME; sub(/.*\//, "", name)
            if ((" " f["types"] " ") !~ /[ \t]deb[ \t]/) return
            if (tolower(trim(f["enabled"])) ~ /^(no|false|without|off|disable|0)$/) return
            nu = split(trim(f["uris"]), u, /[ \t]+/)
            ns = split(trim(f["suites"]), s, /[ \t]+/)
            for (i = 1; i <= nu; i++)
                for (j = 1; j <= ns; j++)
                    print u[i] "\t" s[j] "\t" trim(f["components"]) "\t" trim(f["signed-by"]) "\t" name
        }
        function stanza_end() { if (stanza) emit(); split("", f); stanza = 0; key = "" }
        FNR == 1 { stanza_end(); deb822 = FILENAME ~ /\.sources$/ }
        # deb822 (*.sources): stanzas of "Field: value" lines, separated by
        # blank lines; a line that starts with a blank continues a field.
        deb822 && /^#/ { next }
        deb822 && /^[ \t]*$/ { stanza_end(); next }
        deb822 && /^[ \t]/ { if (key != "") f[key] = f[key] " " $0; next }
        deb822 {
            key = tolower(substr($0, 1, index($0, ":") - 1))
            f[key] = substr($0, index($0, ":") + 1)
            stanza = 1
            next
        }
        # One-line format: deb [option=value ...] URI SUITE COMPONENT...
        {
            sub(/#.*/, "")
            if ($1 != "deb") next
            i = 2; options = ""
            if ($2 ~ /^\[/)
                for (; i <= NF; i++) { options = options " " $i; if ($i ~ /\]$/) { i++; break } }
            signed = ""
            if (match(options, /signed-by=[^] \t]*/)) signed = substr(options, RSTART + 10, RLENGTH - 10)
            components = ""
            for (j = i + 2; j <= NF; j++) components = components " " $j
            name = FILENAME; sub(/.*\//, "", name)
            print $i "\t" $(i + 1) "\t" trim(components) "\t" signed "\t" name
        }
        END { stanza_end() }'
}

# Prints the address from which the apt configuration in APT_DIR takes Debian
# 12's own packages: the first entry of suite bookworm with component main
# whose path ends in /debian and that is signed by Debian's keyring or apt's
# default keys. Third-party repositories that also name suite bookworm (Azure
# CLI, Docker, Tailscale, ...) fail one of these; with none left, Debian's
# own address.
debian_archive_uri() {
    local uri
    uri=$(apt_entries "$1" | awk -F'\t' '
        $2 == "bookworm" && (" " $3 " ") ~ / main / && $1 ~ /\/debian\/?$/ &&
            ($4 == "" || $4 ~ /debian-archive-keyring/) { print $1; exit }')
    echo "${uri:-http://deb.debian.org/debian}"
}

# True when an entry of APT_DIR other than this script's own file serves
# bookworm-backports.
has_backports() {
    apt_entries "$1" | awk -F'\t' -v own="$backports_file" '
        $2 == "bookworm-backports" && $5 != own { found = 1 } END { exit !found }'
}

# Prints how qemu-user 10 is to be had on the system that APT_DIR and
# OS_RELEASE describe: "system" (not Debian 12: its own qemu-user, if recent
# enough), "present" (bookworm-backports is configured) or "add URI" (add
# bookworm-backports from that address).
backports_plan() {
    if ! is_debian12 "$2"; then
        echo system
    elif has_backports "$1"; then
        echo present
    else
        echo "add $(debian_archive_uri "$1")"
    fi
}

# Adds bookworm-backports from URI to APT_DIR as this script's own file
# (KEYRING signs it, when it exists) and runs apt-get update. When that
# fails, puts the file back as it was (a file of an earlier run may have named
# the wrong address) and stops: apt is then configured as before.
add_backports() {
    local apt_dir=$1 uri=$2 keyring=$3 file old
    file="$apt_dir/sources.list.d/$backports_file"
    if [ -e "$file" ]; then
        old=$(cat "$file" && echo .)
        on_failure_undo restore_file "$file" "${old%.}"
    else
        on_failure_undo restore_file "$file"
    fi
    say "adding bookworm-backports from $uri ($file)"
    {
        echo "Types: deb"
        echo "URIs: $uri"
        echo "Suites: bookworm-backports"
        echo "Components: main"
        if [ -f "$keyring" ]; then echo "Signed-By: $keyring"; fi
    } >"$file"
    apt_updated=0
    if ! apt_update; then
        undo_changes
        die "apt-get update failed after adding bookworm-backports from $uri, so $file was $([ -e "$file" ] && echo "put back as it was" || echo "removed again"); apt is configured as before"
    fi
}

# Prints the major version of the system's qemu-user package that apt would
# install (nothing when it offers none).
qemu_candidate_major() {
    apt-cache policy qemu-user 2>/dev/null |
        sed -n 's/^ *Candidate: \([0-9]*:\)\{0,1\}\([0-9]*\)[^0-9].*/\2/p'
}

# Installs qemu-user 10 or later: on Debian 12 from bookworm-backports (added
# from Debian's own archive address when missing), elsewhere the system's own
# when it is recent enough. APT_DIR and OS_RELEASE describe the system; a
# failure undoes the apt entry this added.
install_qemu() {
    local plan major undone="" mark=${#undo_steps[@]}
    plan=$(backports_plan "$1" "$2")
    if [ "$plan" = system ]; then
        apt_update || die "apt-get update failed; nothing was installed"
        major=$(qemu_candidate_major)
        [[ $major -ge 10 ]] ||
            die "this machine runs no 32-bit programs: they need qemu-user 10 or later, registered for i386 programs with binfmt_misc, and this system offers ${major:+qemu-user }${major:-no qemu-user}"
        say "installing qemu-user"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends qemu-user >/dev/null ||
            die "apt-get install qemu-user failed"
        return 0
    fi
    if [ "$plan" = present ]; then
        apt_update || die "apt-get update failed; nothing was installed"
    else
        add_backports "$1" "${plan#add }" /usr/share/keyrings/debian-archive-keyring.gpg
        undone="; the bookworm-backports entry was undone, apt is configured as before"
    fi
    say "installing qemu-user from bookworm-backports"
    if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -t bookworm-backports qemu-user >/dev/null; then
        undo_changes
        die "apt-get install -t bookworm-backports qemu-user failed$undone"
    fi
    # Installed: the entry it came from stays, whatever fails later.
    undo_steps=("${undo_steps[@]:0:mark}")
}
