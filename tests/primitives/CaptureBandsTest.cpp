// Large captures are copied in bands of rows: every pixel must still land in
// its place, across the band edges, from the screen and from a memory DC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "primitives/Capture.h"
#include "tests/primitives/TestWindow.h"

namespace {

// A different colour for every pixel of a 1024 x 1024 area.
COLORREF Unique(int x, int y)
{
    return RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

// The first pixel of `pixels` (width wide) in the given rectangle that is not
// Unique(x + dx, y + dy); empty when all are.
std::string FirstWrongPixel(const std::vector<COLORREF>& pixels, int width, int right, int bottom, int dx, int dy)
{
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < right; ++x) {
            const COLORREF expected = Unique(x + dx, y + dy);
            const COLORREF actual = pixels[size_t(y) * width + x];
            if (actual != expected)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
                       std::to_string(expected) + ", actual " + std::to_string(actual);
        }
    return "";
}

TEST(CaptureBands, ASnapshotLargerThanABandIsWhole)
{
    // 760 x 500 pixels: two bands of rows and a short third.
    testwin::TestWindow window(10, 10, 760, 500, Unique);
    ASSERT_TRUE(window.Show());
    HBITMAP snapshot = nullptr;
    SnapshotWindow(window.hwnd(), &snapshot);
    ASSERT_NE(nullptr, snapshot);
    int w = 0, h = 0;
    const std::vector<COLORREF> pixels = testwin::ReadPixels(snapshot, &w, &h);
    DeleteObject(snapshot);
    ASSERT_EQ(761, w);
    ASSERT_EQ(501, h);
    EXPECT_EQ("", FirstWrongPixel(pixels, w, 760, 500, 0, 0));
}

TEST(CaptureBands, ALargeCopyFromAMemoryDCIsWhole)
{
    struct Case {
        RECT rect;
    };
    // Whole, shifted, and wider than tall.
    for (const Case c : {Case{{0, 0, 1024, 1024}}, Case{{3, 5, 1000, 800}}, Case{{0, 700, 1024, 1020}}}) {
        SCOPED_TRACE("rect (" + std::to_string(c.rect.left) + ", " + std::to_string(c.rect.top) + ")-(" +
                     std::to_string(c.rect.right) + ", " + std::to_string(c.rect.bottom) + ")");
        HBITMAP source = testwin::MakeDib32(1024, 1024, Unique);
        ASSERT_NE(nullptr, source);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, source);
        HBITMAP copy = nullptr;
        EXPECT_TRUE(CaptureDCRect(dc, &c.rect, &copy));
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(source);
        ASSERT_NE(nullptr, copy);
        int w = 0, h = 0;
        const std::vector<COLORREF> pixels = testwin::ReadPixels(copy, &w, &h);
        DeleteObject(copy);
        ASSERT_EQ(c.rect.right - c.rect.left, w);
        ASSERT_EQ(c.rect.bottom - c.rect.top, h);
        EXPECT_EQ("", FirstWrongPixel(pixels, w, w, h, c.rect.left, c.rect.top));
    }
}

}  // namespace
