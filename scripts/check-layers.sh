#!/usr/bin/env bash
# Fails on an include that reaches into a room above the including file's own,
# and on a CMake link from a room's target to a room above it.
# The rooms, bottom to top, and what each may include and link besides itself:
#   framework   -
#   primitives  framework
#   settings    framework
#   state       framework primitives settings
#   reader      framework primitives settings state
#   engine      framework primitives settings state reader
#   app         framework primitives settings state reader engine support
#   support     - (Ostrel.dll stands on its own; app may include and link it)
# Every room may include the resource-id headers res/*.h. tools/, bench/ and
# tests/ may include anything and are not checked.
# An include is judged by the file the compiler reads for it: a quoted name
# beside the including file if it is there, otherwise (like every name in
# angle brackets) under the checkout's root, which is on the include path;
# "." and ".." are folded away. A name found nowhere in the checkout is a
# system header (<windows.h>, <vector>, <gtest/gtest.h>); a path that climbs
# out of the checkout is outside the product.
# A link is judged by the target linked to: the library (add_library) or
# program (add_executable) of a room's CMakeLists.txt belongs to that room, one
# defined elsewhere in the checkout (tools/, tests/, bench/) is outside the
# product, and a name defined nowhere in the checkout is a system library
# (gdi32, user32, shlwapi, ...). Every target_link_libraries and link_libraries
# call in a room's CMakeLists.txt is checked, the linking target's room being
# the one that defines it (else the file's own).
#   scripts/check-layers.sh     prints each offending file:line and its rule
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A below=(
    [framework]=""
    [primitives]="framework"
    [settings]="framework"
    [state]="framework primitives settings"
    [reader]="framework primitives settings state"
    [engine]="framework primitives settings state reader"
    [app]="framework primitives settings state reader engine support"
    [support]=""
)

status=0

# normalise PATH: sets REPLY to PATH with "." and ".." folded away (no subshell:
# the script runs before every build). Fails when PATH climbs above the root.
normalise() {
    local parts part kept=()
    IFS=/ read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case $part in
        '' | .) ;;
        ..)
            [ ${#kept[@]} -gt 0 ] || return 1
            unset 'kept[-1]'
            ;;
        *) kept+=("$part") ;;
        esac
    done
    local IFS=/
    REPLY="${kept[*]}"
}

# resolve FILE DELIMITER NAME: sets REPLY to the checkout path the compiler
# reads for the include, as the header above says. Fails when it climbs out.
resolve() {
    if [ "$2" = '"' ] && normalise "${1%/*}/$3" && [ -e "$REPLY" ]; then
        return 0
    fi
    normalise "$3"
}

# allowed ROOM PATH: whether ROOM may use the checkout path PATH, by the rooms'
# order; a path whose first folder is not in the checkout is a system one.
allowed() {
    local used=${2%%/*}
    [ -n "$used" ] || return 1
    [ "$used" = "$1" ] && return 0
    if [ -n "${below[$used]+set}" ]; then
        [[ " ${below[$1]} " == *" $used "* ]]
        return
    fi
    [ ! -e "$used" ]
}

# check_include FILE LINE DELIMITER NAME: reports the include if it breaks the rule.
check_include() {
    local file=$1 room=${1%%/*} shown=$3$4 path=""
    [ "$3" = '"' ] && shown+='"' || shown+='>'
    if resolve "$file" "$3" "$4"; then
        path=$REPLY
        case $path in res/*.h) return 0 ;; esac
        allowed "$room" "$path" && return 0
    fi
    [ "$path" = "$4" ] || shown+=" (${path:-outside the checkout})"
    echo "$file:$2: includes $shown: $room/ may include only ${below[$room]:-itself}${below[$room]:+ and itself}, and res/*.h" >&2
    status=1
}

# The rooms' folders that exist (each is searched once, by one grep).
rooms=()
for room in "${!below[@]}"; do
    [ -d "$room" ] && rooms+=("$room")
done

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">]'
while IFS=: read -r file line text; do
    if [[ $text =~ $include ]]; then
        check_include "$file" "$line" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${rooms[@]}" \
             --include='*.h' --include='*.hpp' --include='*.inl' --include='*.c' --include='*.cc' \
             --include='*.cpp' --include='*.rc' || true)

# cmake_files: every CMakeLists.txt of the checkout, none from the build folders
# (top-level build*, as .gitignore has them).
cmake_files() {
    find . -mindepth 1 \( -type d \( -path './build*' -o -path './.*' \) -prune \) -o \
        -name CMakeLists.txt -printf '%P\n'
}

# cmake_calls FILE...: the names that CMake calls define and link, one a line,
# whatever the lines a call spans; comments and quotes are left out:
#   FILE:LINE:define::NAME           add_library(NAME ...), add_executable(NAME ...)
#   FILE:LINE:link:LINKER:NAME       target_link_libraries(LINKER ... NAME ...)
#   FILE:LINE:link::NAME             link_libraries(... NAME ...)
# LINE is the line that holds NAME.
cmake_calls() {
    awk '
    FNR == 1 { depth = 0 }
    {
        text = ""
        quoted = 0
        for (i = 1; i <= length($0); i++) {
            c = substr($0, i, 1)
            if (c == "\"") quoted = !quoted
            else if (c == "#" && !quoted) break
            else text = text c
        }
        if (depth == 0) {
            if (!match(text, /^[ \t]*[A-Za-z_]+[ \t]*\(/)) next
            command = tolower(substr(text, 1, RLENGTH - 1))
            gsub(/[ \t]/, "", command)
            if (command !~ /^(add_library|add_executable|target_link_libraries|link_libraries)$/) next
            text = substr(text, RLENGTH + 1)
            depth = 1
            linker = ""
            defined = 0
        }
        for (i = 1; i <= length(text); i++) {
            c = substr(text, i, 1)
            if (c == "(") depth++
            else if (c == ")" && --depth == 0) { text = substr(text, 1, i - 1); break }
        }
        n = split(text, names, /[ \t]+/)
        for (k = 1; k <= n; k++) {
            if (names[k] == "") continue
            if (command ~ /^add_/) {
                if (!defined++) print FILENAME ":" FNR ":define::" names[k]
            } else if (command == "target_link_libraries" && linker == "") {
                linker = names[k]
            } else {
                print FILENAME ":" FNR ":link:" linker ":" names[k]
            }
        }
    }' "$@"
}

# check_link FILE LINE LINKER NAME: reports the link if it breaks the rule.
check_link() {
    local file=$1 room=${1%%/*} used
    [ -n "${below[$room]+set}" ] || return 0
    if [ -n "$3" ] && [ -n "${room_of[$3]:-}" ]; then
        room=${room_of[$3]}
    fi
    [ -n "${room_of[$4]+set}" ] || return 0
    used=${room_of[$4]}
    [ "$used" = "$room" ] && return 0
    if [ -n "$used" ] && [[ " ${below[$room]} " == *" $used "* ]]; then
        return 0
    fi
    echo "$file:$2: links \"$4\": $room/ may link only ${below[$room]:-itself}${below[$room]:+ and itself}, and system libraries" >&2
    status=1
}

mapfile -t cmake_lists < <(cmake_files)
calls=()
if [ ${#cmake_lists[@]} -gt 0 ]; then
    mapfile -t calls < <(cmake_calls "${cmake_lists[@]}")
fi

# Each target's room: the room whose CMakeLists.txt defines it, before any
# other definition of the name; "" when only tools/, tests/ or bench/ do.
declare -A room_of=()
for call in "${calls[@]}"; do
    IFS=: read -r file line kind linker name <<<"$call"
    [ "$kind" = define ] || continue
    room=${file%%/*}
    if [ -n "${below[$room]+set}" ]; then
        room_of[$name]=$room
    elif [ -z "${room_of[$name]+set}" ]; then
        room_of[$name]=""
    fi
done

for call in "${calls[@]}"; do
    IFS=: read -r file line kind linker name <<<"$call"
    if [ "$kind" = link ]; then
        check_link "$file" "$line" "$linker" "$name"
    fi
done

if [ "$status" -ne 0 ]; then
    echo "check-layers: a room includes or links a room above it (or outside the product)" >&2
fi
exit "$status"
