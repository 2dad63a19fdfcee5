#!/usr/bin/env bash
# The C++ sources are laid out as .clang-format says (by Debian 12's
# clang-format 14; another version may lay some lines out differently).
#   scripts/check-format.sh         names each file that differs, fails if any does
#   scripts/check-format.sh --fix   formats them in place
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = "--fix" ]; then
    clang-format -i --style=file "${files[@]}"
    exit 0
fi
# One run for every file; each line it would change is reported as
# "file:line:column: error: code should be clang-formatted".
report=$(clang-format --style=file --dry-run --Werror "${files[@]}" 2>&1) && exit 0
echo "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u |
    sed 's/$/: not formatted as .clang-format says (scripts\/check-format.sh --fix)/' >&2
exit 1
