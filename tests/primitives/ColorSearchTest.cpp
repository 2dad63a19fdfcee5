/*
 * Exercises the colour-search primitives on small DIB sections built pixel by pixel:
 * FindColorPixel's scan modes, directions, area clipping and per-channel tolerance,
 * CountColorPixels on 24-bit and palette images, CountColorInWindow on a captured test window, and
 * IsolateColor's two-colour output. Most tests are tables of Case rows, with a fresh bitmap made
 * and deleted for each row and the row's text streamed into every failure. The tolerance test sets
 * the shared colorTolerance through ToleranceScope and expects it to be 25 again afterwards. The
 * window test fills the shared windowSnapshot with SnapshotWindow before counting, then deletes it
 * and clears the pointer.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <utility>
#include <vector>

#include "DigitTestBitmaps.h"
#include "TestWindow.h"
#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/TemplateSearch.h"
#include "tests/primitives/ToleranceScope.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
// Each channel lies far enough from 0 and 255 that the tolerance test can move it by 26 either way
// without clamping.
const COLORREF kInk = RGB(200, 40, 90);

// A white 24-bit bitmap with kInk at the given pixels; the caller deletes it.
HBITMAP Marked(int w, int h, const std::vector<POINT>& inked)
{
    const HBITMAP bitmap = testbmp::MakeDib24(w, h, kWhite);
    for (const POINT& p : inked)
        testbmp::SetPixel24(bitmap, p.x, p.y, kInk);
    return bitmap;
}

}  // namespace

TEST(ColorSearch, FindColorPixelModesDirectionsAndAreas)
{
    struct Case {
        const char* what;
        std::vector<POINT> inked;
        RECT area;
        int mode, dir;
        bool inclusive;
        bool found;
        POINT result;  // (-1, -1) for none; (7, 7) when the point must stay untouched
    };
    // Mode 0 takes the leftmost column (rightmost for dir 1) and the uppermost pixel in it; mode 1
    // takes the top row (bottom for dir 1) and the leftmost pixel in it. Right and bottom are
    // exclusive unless inclusive is set, so {5, 0, 5, 10} is empty, while inclusive turns it into
    // column 5, rows 0 to 10. Areas are clipped to the 40 x 20 bitmap. A start at or past the
    // width or height leaves out at (7, 7); other misses write (-1, -1).
    const Case cases[] = {
        {"mode 0 dir 0: uppermost of the leftmost column", {{3, 7}, {3, 2}}, {0, 0, 40, 20}, 0, 0, false, true, {3, 2}},
        {"mode 0 dir 0: leftmost column wins over rows", {{2, 9}, {3, 2}}, {0, 0, 40, 20}, 0, 0, false, true, {2, 9}},
        {"mode 0 dir 1: uppermost of the rightmost column",
         {{8, 6}, {8, 1}},
         {0, 0, 40, 20},
         0,
         1,
         false,
         true,
         {8, 1}},
        {"mode 1 dir 0: first row from the top", {{9, 4}, {2, 5}}, {0, 0, 40, 20}, 1, 0, false, true, {9, 4}},
        {"mode 1 dir 1: first row from the bottom", {{9, 4}, {2, 5}}, {0, 0, 40, 20}, 1, 1, false, true, {2, 5}},
        {"mode 1: leftmost pixel of the row", {{9, 4}, {2, 4}}, {0, 0, 40, 20}, 1, 0, false, true, {2, 4}},
        {"column 5 without inclusive is empty", {{5, 10}}, {5, 0, 5, 10}, 0, 0, false, false, {-1, -1}},
        {"column 5 with inclusive takes rows 0 to 10", {{5, 10}}, {5, 0, 5, 10}, 0, 0, true, true, {5, 10}},
        {"right and bottom edges are outside", {{10, 10}}, {0, 0, 10, 10}, 0, 0, false, false, {-1, -1}},
        {"inclusive takes the edges in", {{10, 10}}, {0, 0, 10, 10}, 1, 1, true, true, {10, 10}},
        {"an area larger than the bitmap is cut down", {{39, 19}}, {0, 0, 1000, 1000}, 0, 1, false, true, {39, 19}},
        {"x0 at the width leaves the point", {{39, 19}}, {40, 0, 50, 20}, 0, 0, false, false, {7, 7}},
        {"y0 beyond the height leaves the point", {{39, 19}}, {0, 25, 40, 30}, 1, 0, false, false, {7, 7}},
        {"x0 at the width with inclusive", {{39, 19}}, {40, 0, 40, 19}, 0, 0, true, false, {7, 7}},
        {"negative coordinates stop at 0", {{0, 0}}, {-5, -5, 3, 3}, 0, 0, false, true, {0, 0}},
        {"negative right edge is empty", {{0, 0}}, {-5, -5, -1, 3}, 0, 0, false, false, {-1, -1}},
        {"empty area", {{3, 3}}, {6, 0, 2, 20}, 0, 0, false, false, {-1, -1}},
        {"no matching pixel", {}, {0, 0, 40, 20}, 1, 0, false, false, {-1, -1}},
        {"mode 2 searches nothing", {{3, 3}}, {0, 0, 40, 20}, 2, 0, false, false, {-1, -1}},
        {"dir 2 searches nothing", {{3, 3}}, {0, 0, 40, 20}, 1, 2, false, false, {-1, -1}},
        {"dir -1 searches nothing", {{3, 3}}, {0, 0, 40, 20}, 0, -1, false, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        const HBITMAP bitmap = Marked(40, 20, c.inked);
        // The (7, 7) preset tells a point left untouched apart from one set to (-1, -1).
        POINT out = {7, 7};
        const bool found = FindColorPixel(bitmap, kInk, &out, c.area, c.mode, c.dir, c.inclusive);
        EXPECT_EQ(c.found, found) << c.what;
        EXPECT_EQ(c.result.x, out.x) << c.what;
        EXPECT_EQ(c.result.y, out.y) << c.what;
        DeleteObject(bitmap);
    }
}

TEST(ColorSearch, FindColorPixelUsesColorToleranceChannelByChannel)
{
    struct Case {
        int tolerance;
        COLORREF pixel;
        bool found;
    };
    // With tolerance 25 a channel off by 25 matches and one off by 26 does not, for example red
    // 225 against 200 but not 226. Tolerance 0 needs the exact colour, and -1 rejects even the
    // exact colour.
    const Case cases[] = {
        {25, RGB(200 + 25, 40, 90), true},  {25, RGB(200 + 26, 40, 90), false}, {25, RGB(200, 40 - 25, 90), true},
        {25, RGB(200, 40 - 26, 90), false}, {25, RGB(200, 40, 90 + 25), true},  {25, RGB(200, 40, 90 + 26), false},
        {0, RGB(200, 40, 90), true},        {0, RGB(201, 40, 90), false},       {-1, RGB(200, 40, 90), false},
    };
    for (const Case& c : cases) {
        // FindColorPixel has no tolerance parameter, so each row sets the shared colorTolerance
        // for the length of this iteration.
        const ToleranceScope scope(c.tolerance);
        const HBITMAP bitmap = testbmp::MakeDib24(4, 4, kWhite);
        testbmp::SetPixel24(bitmap, 2, 1, c.pixel);
        POINT out = {7, 7};
        // The area covers the whole 4 x 4 bitmap, so only the pixel at (2, 1) can match.
        EXPECT_EQ(c.found, FindColorPixel(bitmap, kInk, &out, RECT{0, 0, 4, 4}, 0, 0, false))
            << "tolerance " << c.tolerance << " pixel 0x" << std::hex << c.pixel;
        DeleteObject(bitmap);
    }
    EXPECT_EQ(25, colorTolerance);
}

TEST(ColorSearch, IndexedImagesMatchExactColoursOnly)
{
    // Rows of the picture count from the top on indexed images too.
    const HBITMAP bitmap = testbmp::MakeDib8(6, 5, {kWhite, kInk, RGB(201, 40, 90)});
    // Index 2 is one step away from the ink in red. It lies in a higher row than the real ink, so
    // a mode 1 search that matched it would stop at row 1.
    testbmp::SetIndex8(bitmap, 4, 1, 2);  // near the ink, not equal
    testbmp::SetIndex8(bitmap, 2, 3, 1);  // the ink
    POINT out = {7, 7};
    // Finding (2, 3) rather than (4, 1) shows that FindColorPixel on a palette image matches the
    // colour exactly.
    EXPECT_TRUE(FindColorPixel(bitmap, kInk, &out, RECT{0, 0, 6, 5}, 1, 0, false));
    EXPECT_EQ(2, out.x);
    EXPECT_EQ(3, out.y);
    EXPECT_EQ(1, CountColorPixels(bitmap, kInk, 0));
    EXPECT_EQ(2, CountColorPixels(bitmap, kInk, 1));  // the count applies its tolerance to palette colours
    DeleteObject(bitmap);
}

TEST(ColorSearch, CountColorPixelsBounds)
{
    // One pixel per channel value from 0x1A to 0x28 in each channel in turn.
    std::vector<COLORREF> pixels;
    // 15 values from 0x1A to 0x28 times three channels gives 45 pixels, each differing from grey
    // 0x21 in one channel only.
    for (int v = 0x1A; v <= 0x28; ++v) {
        pixels.push_back(RGB(v, 0x21, 0x21));
        pixels.push_back(RGB(0x21, v, 0x21));
        pixels.push_back(RGB(0x21, 0x21, v));
    }
    // The width equals the pixel count, so every pixel is overwritten and no white fill is left to
    // count.
    const HBITMAP bitmap = testbmp::MakeDib24(static_cast<int>(pixels.size()), 1, kWhite);
    for (size_t i = 0; i < pixels.size(); ++i)
        testbmp::SetPixel24(bitmap, static_cast<int>(i), 0, pixels[i]);
    struct Case {
        int tolerance;
        int count;
    };
    // 0x21 itself appears three times; tolerance 5 admits 0x1C..0x26 in each channel.
    const Case cases[] = {{0, 3}, {5, 3 * 11}, {7, 3 * 15}, {100, 3 * 15}, {-1, 0}};
    // Tolerance 7 already admits 0x1A to 0x28, all 15 values, so 100 adds nothing and both give
    // 45. Tolerance -1 counts nothing.
    for (const Case& c : cases)
        EXPECT_EQ(c.count, CountColorPixels(bitmap, RGB(0x21, 0x21, 0x21), c.tolerance)) << "tolerance " << c.tolerance;
    DeleteObject(bitmap);
    // A null bitmap counts as zero matches.
    EXPECT_EQ(0, CountColorPixels(nullptr, kBlack, 10));
}

TEST(ColorSearch, CountColorInWindowTakesBothEdges)
{
    // A red 10 x 5 block at (20, 30) of a white window.
    testwin::TestWindow window(100, 100, 60, 50, [](int x, int y) {
        // The block covers columns 20 to 29 and rows 30 to 34: 10 x 5 = 50 red pixels.
        return (x >= 20 && x < 30 && y >= 30 && y < 35) ? RGB(255, 0, 0) : RGB(255, 255, 255);
    });
    ASSERT_TRUE(window.Show());
    // The counts below are taken only after the window has been captured into the shared
    // windowSnapshot.
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    struct Case {
        RECT area;
        int tolerance;
        int count;
    };
    // Right and bottom are inclusive here: {20, 30, 29, 34} is 10 x 5 = 50, and {20, 30, 28, 34}
    // drops a column, giving 45. {25, 32, 25, 32} is one pixel, and {0, 0, 19, 29} ends one pixel
    // short of the block.
    const Case cases[] = {
        {{20, 30, 29, 34}, 0, 50}, {{20, 30, 28, 34}, 0, 45}, {{0, 0, 59, 49}, 0, 50},
        {{25, 32, 25, 32}, 0, 1},  {{0, 0, 19, 29}, 0, 0},    {{20, 30, 29, 34}, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, CountColorInWindow(window.hwnd(), RGB(255, 0, 0), c.area, c.tolerance))
            << "area (" << c.area.left << ", " << c.area.top << ", " << c.area.right << ", " << c.area.bottom << ")";
    DeleteObject(windowSnapshot);
    // Clearing the shared pointer means no later code finds a deleted handle in it.
    windowSnapshot = nullptr;
}

TEST(ColorSearch, IsolateColorWritesExactColours)
{
    struct Case {
        const char* what;
        COLORREF ink, background;
        int tolerance;
        std::vector<COLORREF> in;
        std::vector<COLORREF> out;
        bool any;
    };
    // Each pixel becomes exactly ink or background. With tolerance 65, RGB(65, 65, 65) becomes
    // black and RGB(66, 0, 0) becomes white. With ink (10, 20, 30) and tolerance 5, (15, 25, 35)
    // becomes ink and (16, 20, 30) becomes background. The return value is true only when some
    // pixel became ink.
    const Case cases[] = {
        {"black on white, tolerance 0",
         kBlack,
         kWhite,
         0,
         {kBlack, RGB(1, 0, 0), RGB(128, 128, 128), kWhite},
         {kBlack, kWhite, kWhite, kWhite},
         true},
        {"black on white, tolerance 65",
         kBlack,
         kWhite,
         65,
         {RGB(65, 65, 65), RGB(66, 0, 0), RGB(30, 60, 10), RGB(250, 250, 250)},
         {kBlack, kWhite, kBlack, kWhite},
         true},
        {"coloured ink and background",
         RGB(10, 20, 30),
         RGB(200, 100, 50),
         5,
         {RGB(15, 25, 35), RGB(16, 20, 30), RGB(10, 20, 30), kBlack},
         {RGB(10, 20, 30), RGB(200, 100, 50), RGB(10, 20, 30), RGB(200, 100, 50)},
         true},
        {"no ink at all",
         kBlack,
         kWhite,
         0,
         {RGB(1, 1, 1), RGB(200, 0, 0), kWhite, RGB(0, 0, 9)},
         {kWhite, kWhite, kWhite, kWhite},
         false},
    };
    for (const Case& c : cases) {
        const HBITMAP source = testbmp::MakeDib24(2, 2, kWhite);
        for (int i = 0; i < 4; ++i)
            testbmp::SetPixel24(source, i % 2, i / 2, c.in[i]);
        HBITMAP isolated = nullptr;
        EXPECT_EQ(c.any, IsolateColor(source, c.ink, c.background, &isolated, c.tolerance)) << c.what;
        // An output bitmap is produced even when no pixel matched, as the "no ink at all" row
        // requires.
        ASSERT_NE(nullptr, isolated) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.out[i], testwin::BitmapPixel(isolated, i % 2, i / 2))
                << c.what << ": pixel (" << i % 2 << ", " << i / 2 << ") expected 0x" << std::hex << c.out[i];
        // The caller's bitmap is unchanged.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.in[i], testbmp::GetPixel24(source, i % 2, i / 2)) << c.what;
        DeleteObject(isolated);
        DeleteObject(source);
    }
}

TEST(ColorSearch, IsolateColorOfIndexedAndUnreadableSources)
{
    // Pixel 0 keeps index 0 (white), pixel 1 is black and pixel 2 is grey, so only pixel 1 should
    // isolate to black.
    const HBITMAP indexed = testbmp::MakeDib8(3, 1, {kWhite, kBlack, RGB(128, 128, 128)});
    testbmp::SetIndex8(indexed, 1, 0, 1);
    testbmp::SetIndex8(indexed, 2, 0, 2);
    HBITMAP isolated = nullptr;
    EXPECT_TRUE(IsolateColor(indexed, kBlack, kWhite, &isolated, 0));
    ASSERT_NE(nullptr, isolated);
    const COLORREF expected[] = {kWhite, kBlack, kWhite};
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(expected[x], testwin::BitmapPixel(isolated, x, 0)) << "indexed pixel " << x;
    DeleteObject(isolated);
    DeleteObject(indexed);

    // A non-null preset shows that IsolateColor writes null to the output when the source is null.
    isolated = reinterpret_cast<HBITMAP>(1);
    EXPECT_FALSE(IsolateColor(nullptr, kBlack, kWhite, &isolated, 0));
    EXPECT_EQ(nullptr, isolated);
}
