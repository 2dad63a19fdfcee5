#!/usr/bin/env bash
# scripts/check-format.sh outside a git checkout (a copied or unpacked tree):
# the generated sources of every build folder are left alone, the tree's own
# sources are still checked. Each case runs a copy of the script in a sample
# tree built in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/scripts/assert.sh

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Git must not find a checkout above the sample trees.
unset GIT_DIR GIT_WORK_TREE
export GIT_CEILING_DIRECTORIES=$tmp

formatted='int good();'
unformatted='int  bad( ){return 1;}'

# Generated sources, badly formatted, in the build folders that the scripts
# make (build/, build-soak/) and in a CMake build tree under another name.
generated=(
    build/win32/CMakeFiles/3.25.1/CompilerIdCXX/CMakeCXXCompilerId.cpp
    build-soak/win64/bench/soak/Generated.h
    out/win64/CMakeFiles/Generated.cpp
)

# sample_tree NAME [UNFORMATTED_SOURCE...]: a tree with the script, the
# generated sources above and one formatted source of its own, plus the
# badly formatted sources named; prints its folder.
sample_tree() {
    local tree=$tmp/$1 file
    mkdir -p "$tree/scripts" "$tree/app" "$tree/out/win64"
    cp scripts/check-format.sh "$tree/scripts/"
    cp .clang-format "$tree/"
    echo "$formatted" >"$tree/app/Good.cpp"
    touch "$tree/out/win64/CMakeCache.txt"
    for file in "${generated[@]}" "${@:2}"; do
        mkdir -p "$(dirname "$tree/$file")"
        echo "$unformatted" >"$tree/$file"
    done
    echo "$tree"
}

# Only generated sources are badly formatted: the check passes.
tree=$(sample_tree generated_only)
status=0
output=$("$tree/scripts/check-format.sh" 2>&1) || status=$?
expect_status "generated sources only" 0 "$status"
expect_equal "generated sources only: output" "" "$output"

# The tree's own sources are still checked, also in a folder named build*
# below the root, which is no build folder.
tree=$(sample_tree own_sources app/Bad.cpp tools/buildinfo/Bad.h)
status=0
output=$("$tree/scripts/check-format.sh" 2>&1) || status=$?
expect_status "own sources" 1 "$status"
for file in app/Bad.cpp tools/buildinfo/Bad.h; do
    expect_contains "own sources: $file" "$output" "$file: not formatted"
done
for file in "${generated[@]}"; do
    expect_not_contains "own sources: $file" "$output" "$file"
done

# --fix formats the tree's own sources and leaves the generated ones as they are.
tree=$(sample_tree fix app/Bad.cpp)
"$tree/scripts/check-format.sh" --fix
expect_equal "--fix: app/Bad.cpp" "int bad()" "$(head -n 1 "$tree/app/Bad.cpp")"
for file in "${generated[@]}"; do
    expect_equal "--fix: $file" "$unformatted" "$(cat "$tree/$file")"
done

finish
