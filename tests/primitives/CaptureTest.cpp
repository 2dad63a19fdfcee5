/*
 * Tests the capture primitives against a window painted with a known pattern: the window snapshot,
 * crops of it, live captures of screen regions and of DCs, frames drawn around areas, and bitmaps
 * loaded from resources. The fixture base is handed the window and provides windowSnapshot, which
 * tests read, replace or clear and must restore. SnapshotWindow stores the new bitmap through a
 * pointer and deletes the one held there before. Colours are compared as hex strings so that
 * failures print readably. Most areas here take right and bottom as inclusive, but CaptureDCRect
 * leaves them out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "primitives/Capture.h"
#include "primitives/DebugFrame.h"
#include "primitives/ResourceBitmap.h"
#include "tests/primitives/TestResources.h"
#include "tests/primitives/TestWindow.h"
#include "tests/primitives/WindowSnapshotTest.h"

namespace {

COLORREF WindowPattern(int x, int y)
{
    // Each channel wraps at 256 and changes with x or y, so a capture shifted by one pixel fails
    // the comparison.
    return RGB((x * 7) & 0xFF, (y * 5) & 0xFF, (x + 2 * y) & 0xFF);
}

// A 300 x 150 window at screen (100, 200) painted with WindowPattern; the
// snapshot is released again at the end of each test.
class CaptureTest : public WindowSnapshotTest {
protected:
    CaptureTest() : WindowSnapshotTest(window) {}

    testwin::TestWindow window{100, 200, 300, 150, WindowPattern};
};

std::string Hex(COLORREF c)
{
    char text[16];
    // Six hex digits cover the 0x00BBGGRR layout of a COLORREF, whose top byte is zero for RGB
    // values.
    std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(c));
    return text;
}

}  // namespace

TEST_F(CaptureTest, SnapshotIsOneColumnAndOneRowLarger)
{
    int w = 0, h = 0;
    const std::vector<COLORREF> pixels = testwin::ReadPixels(windowSnapshot, &w, &h);
    // The snapshot has one extra column and row, so the 300 x 150 window gives 301 x 151.
    ASSERT_EQ(301, w);
    ASSERT_EQ(151, h);
    struct Case {
        int x, y;
    };
    for (const Case c :
         {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{299, 0}, Case{0, 149}, Case{299, 149}, Case{123, 77}}) {
        EXPECT_EQ(Hex(WindowPattern(c.x, c.y)), Hex(pixels[size_t(c.y) * w + c.x]))
            << "snapshot pixel " << c.x << "," << c.y;
    }
    // The last column and row are the screen just right of and below the window.
    for (const Case c : {Case{300, 0}, Case{300, 75}, Case{0, 150}, Case{300, 150}}) {
        // These pixels come from the screen next to the window, at its screen origin (100, 200)
        // plus the offset.
        EXPECT_EQ(Hex(testwin::ScreenPixel(100 + c.x, 200 + c.y)), Hex(pixels[size_t(c.y) * w + c.x]))
            << "snapshot pixel " << c.x << "," << c.y;
    }
}

TEST_F(CaptureTest, SecondSnapshotLeavesExactlyOneBitmap)
{
    // SnapshotWindow gets the address of the current snapshot and must delete that bitmap when it
    // stores the new one.
    HBITMAP first = windowSnapshot;
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    ASSERT_NE(nullptr, windowSnapshot);
    EXPECT_EQ(DWORD(OBJ_BITMAP), DWORD(GetObjectType(windowSnapshot)));
    // GDI handles carry a generation count, so a new bitmap never reuses the
    // value of the one just deleted.
    ASSERT_NE(first, windowSnapshot);
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, DWORD(GetObjectType(first))) << "the old snapshot was deleted";
    HBITMAP second = windowSnapshot;
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    ASSERT_NE(second, windowSnapshot);
    EXPECT_EQ(0u, DWORD(GetObjectType(second)));
    EXPECT_EQ(DWORD(OBJ_BITMAP), DWORD(GetObjectType(windowSnapshot)));
}

TEST_F(CaptureTest, CropsOfTheSnapshot)
{
    struct Case {
        RECT area;
        int width, height;
    };
    // Right and bottom are inclusive: 10 to 19 is 10 pixels wide, equal corners give one pixel,
    // and 250 to 299 by 3 to 4 gives 50 x 2.
    const Case cases[] = {
        {{10, 20, 19, 29}, 10, 10},
        {{10, 20, 10, 20}, 1, 1},
        {{0, 0, 299, 149}, 300, 150},
        {{250, 3, 299, 4}, 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area.left << "," << c.area.top << "," << c.area.right << ","
                                        << c.area.bottom);
        HBITMAP crop = nullptr;
        CaptureRegion(window.hwnd(), c.area, &crop, false);
        ASSERT_NE(nullptr, crop);
        const SIZE size = GetBitmapSize(crop);
        EXPECT_EQ(c.width, size.cx);
        EXPECT_EQ(c.height, size.cy);
        int w = 0, h = 0;
        const std::vector<COLORREF> pixels = testwin::ReadPixels(crop, &w, &h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(Hex(WindowPattern(c.area.left + x, c.area.top + y)), Hex(pixels[size_t(y) * w + x]))
                    << "crop pixel " << x << "," << y;
        DeleteObject(crop);
    }
}

TEST_F(CaptureTest, CropReachingBeyondTheSnapshotIsBlackThere)
{
    // The snapshot is 301 x 151; these areas reach past some of its edges.
    const RECT areas[] = {{290, 140, 309, 159}, {-5, -3, 4, 6}, {400, 400, 409, 409}, {-20, 10, 320, 12}};
    int sw = 0, sh = 0;
    const std::vector<COLORREF> snapshot = testwin::ReadPixels(windowSnapshot, &sw, &sh);
    for (const RECT& area : areas) {
        SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top << "," << area.right << ","
                                        << area.bottom);
        HBITMAP crop = nullptr;
        EXPECT_TRUE(CropBitmap(windowSnapshot, area, &crop));
        ASSERT_NE(nullptr, crop);
        int w = 0, h = 0;
        const std::vector<COLORREF> pixels = testwin::ReadPixels(crop, &w, &h);
        ASSERT_EQ(area.right - area.left + 1, w);
        ASSERT_EQ(area.bottom - area.top + 1, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = area.left + x, sy = area.top + y;
                // Pixels that fall outside the 301 x 151 snapshot must come out black; the rest
                // copy the snapshot unchanged.
                const bool inside = sx >= 0 && sy >= 0 && sx < sw && sy < sh;
                const COLORREF expected = inside ? snapshot[size_t(sy) * sw + sx] : RGB(0, 0, 0);
                ASSERT_EQ(Hex(expected), Hex(pixels[size_t(y) * w + x])) << "crop pixel " << x << "," << y;
            }
        DeleteObject(crop);
    }
}

TEST_F(CaptureTest, CropWithoutSnapshotOrPixelsGivesNull)
{
    struct Case {
        const char* what;
        bool snapshot;
        RECT area;
    };
    const Case cases[] = {
        {"no snapshot yet", false, {0, 0, 9, 9}},
        {"right before left", true, {10, 0, 9, 9}},
        {"bottom before top", true, {0, 10, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HBITMAP saved = windowSnapshot;
        if (!c.snapshot)
            windowSnapshot = nullptr;
        // A non-null start value shows that a failing call writes null rather than leaving the
        // output untouched.
        HBITMAP crop = reinterpret_cast<HBITMAP>(1);  // must be overwritten
        EXPECT_FALSE(CropBitmap(windowSnapshot, c.area, &crop));
        EXPECT_EQ(nullptr, crop);
        crop = reinterpret_cast<HBITMAP>(1);
        // CaptureRegion must write null for the same cases.
        CaptureRegion(window.hwnd(), c.area, &crop, false);
        EXPECT_EQ(nullptr, crop);
        // Restoring the handle lets the fixture release the snapshot at the end of the test.
        windowSnapshot = saved;
    }
}

TEST_F(CaptureTest, LiveCaptureOfTheDesktopAndFrames)
{
    // The desktop window captures the screen live: window coordinates of the
    // desktop are screen coordinates.
    HBITMAP live = nullptr;
    // The window sits at screen (100, 200), so screen (110, 220) is window pixel (10, 20), and the
    // inclusive 110 to 119 gives 10 pixels.
    CaptureRegion(GetDesktopWindow(), RECT{110, 220, 119, 229}, &live, false);
    ASSERT_NE(nullptr, live);
    EXPECT_EQ(10, GetBitmapSize(live).cx);
    EXPECT_EQ(Hex(WindowPattern(10, 20)), Hex(testwin::BitmapPixel(live, 0, 0)));
    EXPECT_EQ(Hex(WindowPattern(19, 29)), Hex(testwin::BitmapPixel(live, 9, 9)));
    DeleteObject(live);

    // A capture of the window's own DC; the frame comes after the copy.
    HBITMAP framed = nullptr;
    // 40 to 44 inclusive is a 5 x 5 capture, so (4, 4) is the far corner.
    EXPECT_TRUE(CaptureWindowDCRect(window.hwnd(), RECT{40, 50, 44, 54}, &framed, true));
    ASSERT_NE(nullptr, framed);
    EXPECT_EQ(Hex(WindowPattern(40, 50)), Hex(testwin::BitmapPixel(framed, 0, 0))) << "no frame in the capture";
    EXPECT_EQ(Hex(WindowPattern(44, 54)), Hex(testwin::BitmapPixel(framed, 4, 4)));
    DeleteObject(framed);
    // The frame may reach the screen only after queued messages are handled, so the test pumps
    // until screen (140, 250), which is window pixel (40, 50), turns green.
    EXPECT_TRUE(testwin::PumpUntil([] { return testwin::ScreenPixel(140, 250) == RGB(0, 255, 0); }))
        << "the green frame is drawn on the window";
    EXPECT_EQ(Hex(RGB(0, 255, 0)), Hex(testwin::ScreenPixel(144, 254)));
    // The frame covers only the border pixels of the rectangle, so the middle pixel (42, 52) keeps
    // the pattern.
    EXPECT_EQ(Hex(WindowPattern(42, 52)), Hex(testwin::ScreenPixel(142, 252))) << "inside the frame";
}

TEST(Capture, CaptureDCRectLeavesRightAndBottomOut)
{
    HBITMAP source = testwin::MakeDib32(40, 30, [](int x, int y) { return RGB(x, y, 1); });
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, source);
    struct Case {
        RECT rect;
        int width, height;
    };
    // Here right and bottom are left out: {3, 4, 5, 9} gives 2 x 5, and output pixel (0, 0) is
    // source pixel (3, 4).
    for (const Case c : {Case{{0, 0, 16, 16}, 16, 16}, Case{{3, 4, 5, 9}, 2, 5}}) {
        HBITMAP out = nullptr;
        EXPECT_TRUE(CaptureDCRect(memory, &c.rect, &out));
        ASSERT_NE(nullptr, out);
        EXPECT_EQ(c.width, GetBitmapSize(out).cx);
        EXPECT_EQ(c.height, GetBitmapSize(out).cy);
        EXPECT_EQ(Hex(RGB(c.rect.left, c.rect.top, 1)), Hex(testwin::BitmapPixel(out, 0, 0)));
        DeleteObject(out);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(source);
}

TEST(Capture, ResourceBitmaps)
{
    HBITMAP pattern = LoadResourceBitmap(IDB_TEST_PATTERN);
    ASSERT_NE(nullptr, pattern);
    EXPECT_EQ(40, GetBitmapSize(pattern).cx);
    EXPECT_EQ(30, GetBitmapSize(pattern).cy);
    // The resource holds RGB(6x, 8y, 200) at the pixels checked, so (7, 9) is RGB(42, 72, 200).
    EXPECT_EQ(Hex(RGB(6 * 7, 8 * 9, 200)), Hex(testwin::BitmapPixel(pattern, 7, 9)));
    DeleteObject(pattern);
    EXPECT_EQ(nullptr, LoadResourceBitmap(IDB_TEST_MISSING));

    struct Case {
        int left, top, right, bottom, width, height;
    };
    // LoadResourceBitmapPart takes inclusive bounds: 0 to 15 gives 16 pixels, 39 to 39 one, and 0
    // to 39 by 0 to 29 the whole 40 x 30.
    for (const Case c : {Case{0, 0, 15, 15, 16, 16}, Case{5, 6, 14, 15, 10, 10}, Case{39, 29, 39, 29, 1, 1},
                         Case{0, 0, 39, 29, 40, 30}}) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << "," << c.right << "," << c.bottom);
        HBITMAP part = LoadResourceBitmapPart(c.left, c.top, c.right, c.bottom, IDB_TEST_PATTERN);
        ASSERT_NE(nullptr, part);
        EXPECT_EQ(c.width, GetBitmapSize(part).cx);
        EXPECT_EQ(c.height, GetBitmapSize(part).cy);
        EXPECT_EQ(Hex(RGB(6 * c.left, 8 * c.top, 200)), Hex(testwin::BitmapPixel(part, 0, 0)));
        EXPECT_EQ(Hex(RGB(6 * c.right, 8 * c.bottom, 200)), Hex(testwin::BitmapPixel(part, c.width - 1, c.height - 1)));
        DeleteObject(part);
    }
    EXPECT_EQ(nullptr, LoadResourceBitmapPart(0, 0, 15, 15, IDB_TEST_MISSING));

    // A handle that is no bitmap measures 0 x 0 (GetObject would fill in a
    // pen's or a brush's own description as if it were a bitmap's).
    HBITMAP deleted = CreateBitmap(4, 4, 1, 32, nullptr);
    // Deleting the bitmap right away leaves a handle that names no object.
    DeleteObject(deleted);
    HGDIOBJ pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    HGDIOBJ brush = CreateHatchBrush(HS_CROSS, RGB(200, 100, 50));
    struct NoBitmap {
        const char* what;
        HGDIOBJ handle;
    };
    for (const NoBitmap c : {NoBitmap{"NULL", nullptr}, NoBitmap{"a deleted bitmap", deleted}, NoBitmap{"a pen", pen},
                             NoBitmap{"a hatched brush", brush}}) {
        const SIZE none = GetBitmapSize(static_cast<HBITMAP>(c.handle));
        EXPECT_EQ(0, none.cx) << c.what;
        EXPECT_EQ(0, none.cy) << c.what;
    }
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Capture, FramesColourTheEightNeighbours)
{
    const COLORREF background = RGB(10, 20, 30);
    const COLORREF green = RGB(0, 255, 0);
    struct Case {
        const char* what;
        bool onBitmap;
        HPEN pen;
        COLORREF color;
    };
    // DrawFrameOnBitmap takes no pen and must draw in green.
    for (const Case c :
         {Case{"DrawFrame, red pen", false, redPen, RGB(255, 0, 0)},
          Case{"DrawFrame, green pen", false, greenPen, green}, Case{"DrawFrameOnBitmap", true, nullptr, green}}) {
        SCOPED_TRACE(c.what);
        HBITMAP bitmap = testwin::MakeDib32(20, 20, [&](int, int) { return background; });
        const RECT rect = {10, 10, 12, 12};
        if (c.onBitmap) {
            DrawFrameOnBitmap(bitmap, rect);
        } else {
            HDC memory = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(memory, bitmap);
            DrawFrame(memory, rect, c.pen);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        int w = 0, h = 0;
        const std::vector<COLORREF> pixels = testwin::ReadPixels(bitmap, &w, &h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The rectangle {10, 10, 12, 12} colours the eight pixels around (11, 11) and
                // nothing else; the centre and every pixel outside keep the background.
                const bool ring = x >= 10 && x <= 12 && y >= 10 && y <= 12 && !(x == 11 && y == 11);
                ASSERT_EQ(Hex(ring ? c.color : background), Hex(pixels[size_t(y) * w + x]))
                    << "pixel " << x << "," << y;
            }
        DeleteObject(bitmap);
    }
}
