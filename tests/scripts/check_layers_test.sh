#!/usr/bin/env bash
# scripts/check-layers.sh on the sample tree tests/scripts/samples/check_layers/:
# each way round the rooms' order that the sample files take is reported at
# its file and line, and nothing else is (the sample's allowed includes and
# links: system headers and libraries, res/*.h, rooms below, app's use of the
# support library, tests/). The script runs from a copy of the sample tree in
# a temporary folder, as it runs in the checkout it lives in.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/scripts/assert.sh

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tree=$tmp/checkout
mkdir -p "$tree/scripts"
cp -R tests/scripts/samples/check_layers/. "$tree/"
cp scripts/check-layers.sh "$tree/scripts/"

reader='reader/ may include only framework primitives settings state and itself, and res/*.h'
engine='engine/ may include only framework primitives settings state reader and itself, and res/*.h'
# Each line the script must print: file:line: what is used: the rule.
expected=(
    # A room above in angle brackets, under the root on the include path.
    "reader/AngleBrackets.h:3: includes <app/MainDialog.h>: $reader"
    # A room above through "..", quoted and in angle brackets.
    "reader/ThroughParent.cpp:3: includes \"../app/MainDialog.h\" (app/MainDialog.h): $reader"
    "reader/AngleThroughParent.h:3: includes <framework/../engine/Engine.h> (engine/Engine.h): $reader"
    # A path that climbs out of the checkout.
    "reader/OutOfCheckout.h:3: includes \"../../Outside.h\" (outside the checkout): $reader"
    # The tests' header, outside the product, in angle brackets.
    "engine/TestHelper.h:3: includes <tests/common/Pump.h>: $engine"
    # An include in an inline-definitions file.
    "engine/Inline.inl:2: includes \"app/MainDialog.h\": $engine"
    # A room above linked on a later line of a call that spans several.
    "reader/CMakeLists.txt:6: links \"engine\": reader/ may link only framework primitives settings state and itself, and system libraries"
    # A library of the tests, outside the product.
    "engine/CMakeLists.txt:3: links \"test_pump\": engine/ may link only framework primitives settings state reader and itself, and system libraries"
    # The support library, which only app may link.
    "framework/CMakeLists.txt:3: links \"Ostrel\": framework/ may link only itself, and system libraries"
    # The state room's library linked to app from app's own CMakeLists.txt.
    "app/CMakeLists.txt:7: links \"app\": state/ may link only framework primitives settings and itself, and system libraries"
    # A link for every later target of a room's folder.
    "support/CMakeLists.txt:4: links \"app\": support/ may link only itself, and system libraries"
)

status=0
output=$("$tree/scripts/check-layers.sh" 2>&1) || status=$?
expect_status "sample tree" 1 "$status"
for line in "${expected[@]}"; do
    expect_contains "reported" "$output" "$line"
done
unexpected=$(grep -vxF -e 'check-layers: a room includes or links a room above it (or outside the product)' \
    "${expected[@]/#/-e}" <<<"$output" || true)
expect_equal "nothing else reported" "" "$unexpected"

finish
