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

# --- Which program runs i386 programs (binfmt_misc) ---------------------------

# The smallest i386 Linux program: an ELF header, one program header and
# "mov eax, 1; xor ebx, ebx; int 0x80" (exit with status 0).
probe_program='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80'
# i386 ELF executables and shared objects, as Debian's qemu registers them.
i386_magic='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# Prints "VERSION" from the first "qemu-ARCH version VERSION ..." line on stdin.
qemu_version() {
    sed -n 's/^qemu-[a-z0-9_]* version \([0-9][0-9.]*\).*/\1/p' | head -n1
}

# True when QEMU (a qemu-i386 program) is version 10 or later.
qemu_recent() {
    local version
    version=$("$1" --version 2>/dev/null | qemu_version)
    [ -n "$version" ] && [ "${version%%.*}" -ge 10 ]
}

# Prints the names of the binfmt_misc entries in DIR that bear on i386
# programs: the one named qemu-i386 (the name this script registers) and every
# one whose magic is i386's ELF header (e_machine 3 at byte 18).
i386_entries() {
    local entry name magic
    for entry in "$1"/*; do
        name=${entry##*/}
        if [ ! -f "$entry" ] || [ "$name" = register ] || [ "$name" = status ]; then continue; fi
        magic=$(sed -n 's/^magic //p' "$entry")
        if [ "$name" = qemu-i386 ] ||
            { grep -qx 'offset 0' "$entry" && [[ $magic == 7f454c460101* ]] && [ "${magic:36:4}" = 0300 ]; }; then
            echo "$name"
        fi
    done
}

# Prints "NAME (interpreter PATH)" for the entries NAME... of DIR.
describe_entries() {
    local dir=$1 name text=""
    shift
    for name in "$@"; do
        text+="${text:+, }$name (interpreter $(sed -n 's/^interpreter //p' "$dir/$name"))"
    done
    echo "$text"
}

# Decides how i386 programs run here, from the binfmt_misc registrations in
# DIR and from running PROBE (an i386 program in a folder where programs may
# run). Prints "native", "qemu VERSION", "unknown" (a registration whose
# program tells no qemu version; used as it is, with a note) or "none" (nothing
# runs them and no registration is in the way: qemu-i386 is to be registered).
# Stops with one line when a registration is too old, disabled or broken: it is
# someone else's, so it is left alone.
#
# The version is that of the qemu that really runs PROBE, not of the file the
# registration names: qemu honours QEMU_VERSION like its --version option, and
# with flag F the kernel keeps the file it opened at registration, which an
# upgrade or a container's own files do not change.
i386_check() {
    local dir=$1 probe=$2 version error name enabled=() disabled=() how
    for name in $(i386_entries "$dir"); do
        if [ "$(head -n1 "$dir/$name")" = enabled ]; then enabled+=("$name"); else disabled+=("$name"); fi
    done
    if [ ${#enabled[@]} -gt 0 ]; then
        how="binfmt_misc registration $(describe_entries "$dir" "${enabled[@]}")"
        how+="; replace it: echo -1 > $dir/${enabled[0]}, then run this again to register qemu-user 10"
    else
        how="a binfmt_misc registration this system does not show (the host's); replace it there with qemu-user 10"
    fi
    version=$(QEMU_VERSION=1 "$probe" 2>&1 | qemu_version) || true
    if [ -n "$version" ] && [ "${version%%.*}" -lt 10 ]; then
        die "i386 programs run through qemu $version, and they need version 10 or later (under older ones a 32-bit Wine process takes about 50 s to start): $how"
    fi
    if error=$(probe_error "$probe"); then
        if [ -n "$version" ]; then
            echo "qemu $version"
        elif [ ${#enabled[@]} -gt 0 ]; then
            echo "install-deps: note: i386 programs run through binfmt_misc registration $(describe_entries "$dir" "${enabled[@]}"), which tells no qemu version; it is used as it is" >&2
            echo unknown
        else
            echo native
        fi
        return 0
    fi
    if [ "$(cat "$dir/status" 2>/dev/null)" = disabled ]; then
        die "binfmt_misc is disabled as a whole, so 32-bit programs do not run; enable it: echo 1 > $dir/status"
    elif [ ${#enabled[@]} -gt 0 ]; then
        die "i386 programs do not start ($error) through $how"
    elif [[ $error != "Exec format error" ]]; then
        die "the 32-bit probe cannot run in ${probe%/*} for another reason than its architecture: $error"
    elif [ ${#disabled[@]} -gt 0 ]; then
        die "binfmt_misc registration $(describe_entries "$dir" "${disabled[0]}") is disabled; enable it if its qemu is version 10 or later (echo 1 > $dir/${disabled[0]}), or remove it (echo -1 > $dir/${disabled[0]}) and run this again to register qemu-user 10"
    fi
    echo none
}

# Runs PROBE as bash runs a program, in the C locale and without qemu's
# QEMU_VERSION; when it does not run, prints the reason bash gave (the part
# after its last ": ", e.g. "Exec format error") and fails.
probe_error() {
    local error
    error=$(
        export LC_ALL=C
        unset QEMU_VERSION
        "$1" 2>&1 >/dev/null
    ) && return 0
    echo "${error##*: }"
    return 1
}

# Makes a folder for the i386 probe in the first of the PARENT folders where a
# copy of a native program runs (/tmp may be mounted noexec), and prints it.
probe_folder() {
    local parent dir
    for parent in "$@"; do
        dir=$(mktemp -d "$parent/install-deps.XXXXXX" 2>/dev/null) || continue
        if cp /bin/true "$dir/true" 2>/dev/null && "$dir/true" 2>/dev/null; then
            rm -f "$dir/true"
            echo "$dir"
            return 0
        fi
        rm -rf "$dir"
    done
    die "found no folder where programs may run, for the 32-bit probe (tried $*)"
}

# Writes the i386 probe into DIR and prints its path.
write_probe() {
    printf '%b' "$probe_program" >"$1/probe"
    chmod +x "$1/probe"
    echo "$1/probe"
}

# Makes sure that the binfmt_misc folder DIR takes registrations, mounting it
# when it is not mounted; stops with one line where this machine (a container
# without the rights) cannot.
binfmt_writable() {
    local dir=$1 error needed
    needed="32-bit programs need a privileged container, or qemu-i386 (version 10 or later) registered with flag F on the host"
    if [ ! -e "$dir/register" ]; then
        error=$(mount -t binfmt_misc binfmt_misc "$dir" 2>&1) ||
            die "cannot mount binfmt_misc on $dir (${error%%$'\n'*}): $needed"
        on_failure_undo umount "$dir"
    fi
    if [ ! -w "$dir/register" ]; then
        undo_changes
        die "cannot write $dir/register: $needed"
    fi
}

# Registers QEMU in the binfmt_misc folder DIR for i386 programs, as
# qemu-i386 with flags OPF (F: containers use it too), and checks that PROBE
# now runs; when it does not, takes the registration back and stops.
register_qemu() {
    local dir=$1 qemu=$2 probe=$3 error
    say "registering $qemu for i386 programs ($dir/qemu-i386)"
    printf '%s' ":qemu-i386:M::$i386_magic:$i386_mask:$qemu:OPF" >"$dir/register"
    if ! error=$(probe_error "$probe"); then
        echo -1 >"$dir/qemu-i386"
        die "32-bit programs do not run through $qemu either ($error); its registration was taken back"
    fi
}
