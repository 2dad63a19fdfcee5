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
while IFS=: read -r file line text; do
    room=${file%%/*}
    [[ $text =~ \"([^\"]*)\" ]] || continue
    target=${BASH_REMATCH[1]}
    case $target in
    res/*.h) continue ;;
    */*) ;;
    # A bare name is the including file's own folder.
    *) [ -e "$(dirname "$file")/$target" ] && continue ;;
    esac
    used=${target%%/*}
    [ "$used" = "$room" ] && continue
    if [[ " ${below[$room]} " == *" $used "* ]]; then
        continue
    fi
    echo "$file:$line: includes \"$target\": $room/ may include only ${below[$room]:-itself}${below[$room]:+ and itself}, and res/*.h" >&2
    status=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${!below[@]}" \
             --include='*.h' --include='*.cpp' --include='*.c' --include='*.rc' || true)

if [ "$status" -ne 0 ]; then
    echo "check-layers: a room includes a room above it (or outside the product)" >&2
fi
exit "$status"
