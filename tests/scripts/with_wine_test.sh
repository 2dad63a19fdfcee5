#!/usr/bin/env bash
# scripts/with-wine.sh makes the prefix's settings once, and marks them done
# only when reg.exe took every one; it passes the command's exit status on.
# A failing reg.exe cannot be brought about in a real prefix, so the script
# runs here in a sample tree whose Wine loader, wineserver and Xvfb are stand-ins
# that record how they were called.
set -uo pipefail
. tests/scripts/assert.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree/scripts/lib" "$work/bin"
cp scripts/with-wine.sh "$tree/scripts/"
cp scripts/lib/processes.sh "$tree/scripts/lib/"
calls="$work/calls"

# The loader: records its arguments; reg.exe fails while $work/reg-fails exists.
cat >"$tree/scripts/wine64" <<EOF
#!/bin/sh
echo "\$*" >>"$calls"
[ "\$1" = reg.exe ] && [ -e "$work/reg-fails" ] && exit 1
exit 0
EOF
# Xvfb reports display 99 on descriptor 3 and stays until it is stopped.
cat >"$work/bin/Xvfb" <<'EOF'
#!/bin/sh
echo 99 >&3
exec sleep 600
EOF
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
chmod +x "$tree/scripts/wine64" "$work/bin/Xvfb" "$work/bin/wineserver"

prefix="$work/prefix"
mark="$prefix/.quorvin-settings-1"
# run_with_wine COMMAND...: runs the sample's with-wine.sh; sets status and output.
run_with_wine() {
    : >"$calls"
    status=0
    output=$(PATH="$work/bin:$PATH" "$tree/scripts/with-wine.sh" "$prefix" "$@" 2>&1) || status=$?
}

touch "$work/reg-fails"
run_with_wine true
expect_status "reg.exe fails" 0 "$status"
[ ! -e "$mark" ] || fail "reg.exe fails: the settings were marked done"
expect_contains "reg.exe fails: said so" "$output" "did not take"

rm "$work/reg-fails"
run_with_wine true
[ -e "$mark" ] || fail "reg.exe works: the settings were not marked done"
expect_equal "reg.exe works: both settings made" 2 "$(grep -c '^reg.exe add' "$calls")"

run_with_wine sh -c 'exit 3'
expect_status "settings done: the command's status" 3 "$status"
expect_not_contains "settings done: not made again" "$(cat "$calls")" "reg.exe"
finish
