#include <gtest/gtest.h>

#include <windows.h>

#include <climits>

#include "primitives/Geometry.h"

namespace {

HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent)
{
    return CreateWindowExA(0, "STATIC", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(Helpers, PointsEqual)
{
    struct Case {
        int x1, y1, x2, y2;
        bool equal;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true}, {-1, -1, -1, -1, true}, {3, 4, 4, 3, false}, {3, 4, 3, 5, false}, {3, 4, 2, 4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, PointsEqual(c.x1, c.y1, c.x2, c.y2)) << c.x1 << "," << c.y1 << " vs " << c.x2 << "," << c.y2;
}

TEST(Helpers, PointDistance)
{
    struct Case {
        int x1, y1, x2, y2;
        float distance;
    };
    const Case cases[] = {{0, 0, 3, 4, 5.0f},
                          {10, 10, 10, 10, 0.0f},
                          {3, 4, 0, 0, 5.0f},
                          {-5, 0, 10, 0, 15.0f},
                          {0, 0, 1, 1, 1.41421354f},
                          // Squares and sums beyond an int: 46341 squared is 2147488281.
                          {0, 0, 46340, 0, 46340.0f},
                          {0, 0, 46341, 0, 46341.0f},
                          {0, 0, 32768, 32768, 46340.9492f},
                          {INT_MIN, 0, INT_MAX, 0, 4294967295.0f},
                          {INT_MAX, INT_MAX, INT_MIN, INT_MIN, 6074000999.0f},
                          {INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(c.distance, PointDistance(c.x1, c.y1, c.x2, c.y2))
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
}

TEST(Helpers, IsPointInWindowTakesInTheRightColumnAndBottomRow)
{
    const HWND window = MakeWindow(WS_POPUP, 100, 100, 200, 100, nullptr);  // screen rect (100, 100, 300, 200)
    ASSERT_NE(nullptr, window);
    RECT rect;
    GetWindowRect(window, &rect);
    ASSERT_EQ(300, rect.right);
    ASSERT_EQ(200, rect.bottom);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, true},    {200, 100, true}, {199, 99, true}, {-1, 0, false},
                          {201, 0, false}, {0, 101, false},  {0, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, IsPointInWindow(window, c.x, c.y)) << "(" << c.x << ", " << c.y << ")";
    DestroyWindow(window);
}

TEST(Helpers, GetTopLevelParentClimbsParentsAndOwners)
{
    const HWND top = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr);
    const HWND child = MakeWindow(WS_CHILD, 0, 0, 100, 100, top);
    const HWND grandchild = MakeWindow(WS_CHILD, 0, 0, 50, 50, child);
    const HWND owned = MakeWindow(WS_POPUP, 0, 0, 50, 50, top);  // a pop-up's owner comes from GetParent too
    ASSERT_TRUE(top && child && grandchild && owned);
    struct Case {
        const char* what;
        HWND window;
        HWND expected;
    };
    const Case cases[] = {
        {"grandchild", grandchild, top}, {"child", child, top},
        {"top-level", top, top},         {"owned pop-up", owned, top},
        {"null", nullptr, nullptr},      {"desktop", GetDesktopWindow(), GetDesktopWindow()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetTopLevelParent(c.window)) << c.what;
    DestroyWindow(owned);
    DestroyWindow(top);
}

TEST(Helpers, WindowToScreenPoint)
{
    const HWND window = MakeWindow(WS_POPUP, 40, 60, 100, 50, nullptr);
    ASSERT_NE(nullptr, window);
    struct Case {
        int x, y, sx, sy;
    };
    const Case cases[] = {{0, 0, 40, 60}, {10, 5, 50, 65}, {-3, -4, 37, 56}, {100, 50, 140, 110}};
    for (const Case& c : cases) {
        const POINT p = WindowToScreenPoint(window, c.x, c.y);
        EXPECT_EQ(c.sx, p.x) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(c.sy, p.y) << "(" << c.x << ", " << c.y << ")";
    }
    DestroyWindow(window);
}

TEST(Helpers, RectangleOffsets)
{
    struct Case {
        const char* what;
        RECT actual;
        RECT expected;
    };
    const Case cases[] = {
        {"OffsetRectY", OffsetRectY(RECT{1, 2, 3, 4}, 10), RECT{1, 12, 3, 14}},
        {"OffsetRectY negative", OffsetRectY(RECT{1, 2, 3, 4}, -5), RECT{1, -3, 3, -1}},
        {"OffsetRectX", OffsetRectX(RECT{1, 2, 3, 4}, 10), RECT{11, 2, 13, 4}},
        {"MoveRectToOrigin", MoveRectToOrigin(RECT{40, 60, 140, 110}), RECT{0, 0, 100, 50}},
        {"MoveRectToOrigin negative", MoveRectToOrigin(RECT{-10, -20, 5, 5}), RECT{0, 0, 15, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected.left, c.actual.left) << c.what;
        EXPECT_EQ(c.expected.top, c.actual.top) << c.what;
        EXPECT_EQ(c.expected.right, c.actual.right) << c.what;
        EXPECT_EQ(c.expected.bottom, c.actual.bottom) << c.what;
    }
}
