#pragma once
// Bitmap resources of the primitives tests (TestResources.rc). Their pixels
// follow these formulas (res/make-test-bitmaps.py writes them).
#define IDB_TEST_PATTERN 3001  // 40 x 30: RGB(6x, 8y, 200)
#define IDB_TEST_ICON 3002     // 10 x 10: RGB(250 - 10x, 30 + 20y, 77)
#define IDB_TEST_MISSING 3099  // no such resource
