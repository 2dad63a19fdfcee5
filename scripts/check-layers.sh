#!/usr/bin/env bash
# Fails on an include that reaches into a room above the including file's own.
# The rooms, bottom to top, and what each may include besides itself:
#   framework   -
#   primitives  framework
#   settings    framework
#   state       framework primitives settings
#   reader      framework primitives settings state
#   engine      framework primitives settings state reader
#   app         framework primitives settings state reader engine support
#   support     - (Ostrel.dll stands on its own; app may include its header)
# Every room may include the resource-id headers res/*.h. tools/, bench/ and
# tests/ may include anything and are not checked.
# An include is judged by the file the compiler reads for it: a quoted name
# beside the including file if it is there, otherwise (like every name in
# angle brackets) under the checkout's root, which is on the include path;
# "." and ".." are folded away. A name found nowhere in the checkout is a
# system header (<windows.h>, <vector>, <gtest/gtest.h>); a path that climbs
# out of the checkout is outside the product.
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

if [ "$status" -ne 0 ]; then
    echo "check-layers: a room includes a room above it (or outside the product)" >&2
fi
exit "$status"
