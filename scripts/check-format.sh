#!/usr/bin/env bash
# The C++ sources are laid out as .clang-format says (by Debian 12's
# clang-format 14; another version may lay some lines out differently).
#   scripts/check-format.sh         names each file that differs, fails if any does
#   scripts/check-format.sh --fix   formats them in place
set -euo pipefail
cd "$(dirname "$0")/.."

# The build folders below the root, whose generated sources are not ours: the
# top-level build* folders that the scripts make and .gitignore ignores
# (build/, build-soak/, build-bench/), and any other CMake build tree (a folder
# holding a CMakeCache.txt, say QUORVIN_BUILD=out).
build_folders() {
    find . -mindepth 1 \( -type d -path './build*' -prune -print \) -o \
        \( -name CMakeCache.txt -printf '%h\n' \) | grep -v '^\.$' || true
}

# The sources to check: the tracked ones in a git checkout, otherwise every
# one outside the build folders.
list_sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files '*.cpp' '*.h'
        return
    fi
    local skip=() folder
    while IFS= read -r folder; do
        skip+=(-path "$folder" -prune -o)
    done < <(build_folders)
    find . "${skip[@]}" \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n'
}

mapfile -t files < <(list_sources)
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
