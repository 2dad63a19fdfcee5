// CTransBmp: white is transparent, every other colour is drawn, checked pixel
// by pixel in a DIB section.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "primitives/TransBmp.h"

namespace {

// W is the transparent colour. BG is used by no case, so it marks pixels the drawing left alone.
const COLORREF W = RGB(255, 255, 255);
const COLORREF BG = RGB(10, 20, 30);

// Compares a canvas with the expected picture and names the first wrong pixels.
std::string Differences(const DibCanvas& canvas, const std::function<COLORREF(int, int)>& expected)
{
    // Counts every wrong pixel but names only the first five. An empty string means a match, so
    // EXPECT_EQ("", ...) prints the list on failure.
    std::string text;
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.At(x, y) != expected(x, y) && ++count <= 5)
                text += " (" + std::to_string(x) + "," + std::to_string(y) + ") expected " + ColorText(expected(x, y)) +
                        " got " + ColorText(canvas.At(x, y));
    // For example, 7 wrong pixels give "7 wrong:" followed by five coordinates.
    return count ? std::to_string(count) + " wrong:" + text : "";
}

// One picture, row-major with width pixels per row, drawn at (x, y) on an 8 x 6 canvas.
struct DrawCase {
    const char* name;
    int width, height;
    std::vector<COLORREF> pixels;
    int x, y;
};

TEST(TransBmp, WhiteIsTransparentAndEveryOtherColourIsDrawn)
{
    const COLORREF R = RGB(255, 0, 0), K = RGB(0, 0, 0), G = RGB(0, 200, 0);
    // In "near white is drawn" each pixel has one channel at 254, so only exact RGB(255, 255, 255)
    // is transparent. In "partly outside" the picture sits at (-1, 5): only columns 1 and 2 of row
    // 0 land on canvas row 5, and row 1 falls below the 6-pixel canvas.
    const DrawCase cases[] = {
        {"pure white draws nothing", 3, 2, {W, W, W, W, W, W}, 1, 1},
        {"no white covers its rectangle", 3, 2, {R, K, G, RGB(1, 2, 3), RGB(254, 254, 254), R}, 2, 2},
        {"near white is drawn", 4, 1, {RGB(254, 255, 255), RGB(255, 254, 255), RGB(255, 255, 254), W}, 0, 0},
        {"mixed", 4, 3, {W, R, W, K, R, W, K, W, W, G, W, R}, 3, 2},
        {"partly outside", 3, 2, {R, W, G, K, R, W}, -1, 5},
    };
    for (const DrawCase& c : cases) {
        CTransBmp bitmap;
        ASSERT_TRUE(bitmap.Attach(MakeScreenBitmap(c.width, c.height, c.pixels)));
        EXPECT_EQ(CSize(c.width, c.height), bitmap.GetSize()) << c.name;
        DibCanvas canvas(8, 6, BG);
        bitmap.DrawTransparent(canvas.dc(), c.x, c.y);
        // Maps each canvas pixel back to the source. A point outside the source, or a white source
        // pixel, must keep BG.
        auto expected = [&](int x, int y) {
            const int sx = x - c.x, sy = y - c.y;
            if (sx < 0 || sy < 0 || sx >= c.width || sy >= c.height)
                return BG;
            const COLORREF source = c.pixels[sy * c.width + sx];
            return source == W ? BG : source;
        };
        EXPECT_EQ("", Differences(canvas, expected)) << c.name;
        // Through a CDC the same picture results.
        DibCanvas again(8, 6, BG);
        // CBorrowedDC wraps the canvas's HDC for the CDC-based Draw, which draws on a fresh
        // canvas.
        CBorrowedDC dc(again.dc());
        bitmap.Draw(&dc, c.x, c.y);
        EXPECT_EQ("", Differences(again, expected)) << c.name << " through Draw";
    }
}

TEST(TransBmp, StretchingShrinksImageAndTransparencyTogether)
{
    const COLORREF R = RGB(255, 0, 0), B = RGB(0, 0, 255);
    struct Case {
        const char* name;
        int width, height;
        std::vector<COLORREF> pixels;
        int drawWidth, drawHeight;
        std::vector<COLORREF> expected;  // drawWidth x drawHeight at (1, 1); W = the background
    };
    // Uniform 2 x 2 blocks shrink to single pixels whatever the filter.
    const Case cases[] = {
        {"4x4 to 2x2", 4, 4, {W, W, R, R, W, W, R, R, B, B, W, W, B, B, W, W}, 2, 2, {W, R, B, W}},
        {"4x2 to 2x1", 4, 2, {R, R, W, W, R, R, W, W}, 2, 1, {R, W}},
        {"own size", 2, 2, {R, W, W, B}, 2, 2, {R, W, W, B}},
    };
    // For example, in "4x4 to 2x2" the top-left 2 x 2 block is white, so canvas (1, 1) stays BG,
    // and the top-right block is red, so (2, 1) turns red.
    for (const Case& c : cases) {
        CTransBmp bitmap;
        ASSERT_TRUE(bitmap.Attach(MakeScreenBitmap(c.width, c.height, c.pixels)));
        DibCanvas canvas(5, 4, BG);
        // Drawn at (1, 1) on a 5 x 4 canvas, which leaves a BG border to catch any drawing outside
        // the target rectangle.
        bitmap.DrawTransparentStretched(canvas.dc(), 1, 1, c.drawWidth, c.drawHeight);
        auto expected = [&](int x, int y) {
            const int sx = x - 1, sy = y - 1;
            if (sx < 0 || sy < 0 || sx >= c.drawWidth || sy >= c.drawHeight)
                return BG;
            const COLORREF e = c.expected[sy * c.drawWidth + sx];
            return e == W ? BG : e;
        };
        EXPECT_EQ("", Differences(canvas, expected)) << c.name;
        DibCanvas again(5, 4, BG);
        CBorrowedDC dc(again.dc());
        bitmap.DrawStretched(&dc, 1, 1, c.drawWidth, c.drawHeight);
        EXPECT_EQ("", Differences(again, expected)) << c.name << " through DrawStretched";
    }
}

TEST(TransBmp, MaskHasOneExactlyWherePureWhite)
{
    // The mask must be 1 only at pixels 0 and 3, the exact whites. The near-white pixel 1 counts
    // as a colour.
    const std::vector<COLORREF> row = {W, RGB(254, 255, 255), RGB(255, 0, 0), W, RGB(0, 0, 0)};
    CTransBmp bitmap;
    ASSERT_TRUE(bitmap.Attach(MakeScreenBitmap(5, 1, row)));
    // The 1 x 1 canvas only supplies the reference DC for CreateMask.
    DibCanvas reference(1, 1, BG);
    HBITMAP mask = bitmap.CreateMask(reference.dc());
    ASSERT_NE(nullptr, mask);
    BITMAP info;
    ASSERT_TRUE(GetObjectA(mask, sizeof info, &info));
    EXPECT_EQ(1, info.bmBitsPixel);
    EXPECT_EQ(5, info.bmWidth);
    DibCanvas readBack(5, 1, BG);
    // The monochrome mask is copied into a colour canvas through a memory DC, so its bits read
    // back as white or black.
    HDC maskDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(maskDC, mask);
    BitBlt(readBack.dc(), 0, 0, 5, 1, maskDC, 0, 0, SRCCOPY);
    // Deselected before the DC and the mask are deleted.
    SelectObject(maskDC, old);
    DeleteDC(maskDC);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(row[x] == W ? W : RGB(0, 0, 0), readBack.At(x, 0)) << "mask pixel " << x;
    DeleteObject(mask);
}

TEST(TransBmp, WithoutBitmapNothingIsDrawnAndTheBitmapGoesWithTheObject)
{
    CTransBmp empty;
    EXPECT_EQ(CSize(0, 0), empty.GetSize());
    DibCanvas canvas(4, 4, BG);
    // With no bitmap attached, CreateMask returns nullptr and the draw calls leave the canvas
    // untouched.
    EXPECT_EQ(nullptr, empty.CreateMask(canvas.dc()));
    empty.DrawTransparent(canvas.dc(), 0, 0);
    empty.DrawTransparentStretched(canvas.dc(), 0, 0, 4, 4);
    empty.Draw(nullptr, 0, 0);  // a NULL DC draws nothing either
    EXPECT_EQ("", Differences(canvas, [](int, int) { return BG; }));

    HGDIOBJ handle;
    {
        CTransBmp owner;
        ASSERT_TRUE(owner.Attach(MakeScreenBitmap(2, 2, {W, W, W, W})));
        handle = owner.m_hObject;
        // The object reports CBitmap's run-time class, so CTransBmp is expected to have none of
        // its own.
        EXPECT_STREQ("CBitmap", owner.GetRuntimeClass()->m_lpszClassName);
        // The move hands the handle to moved and leaves owner empty, so only moved deletes it.
        CTransBmp moved(std::move(owner));
        EXPECT_EQ(handle, moved.m_hObject);
        EXPECT_EQ(nullptr, owner.m_hObject);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        moved.Draw(&dc, 0, 0);  // must not keep the bitmap selected anywhere
    }
    // Both objects are out of scope and the handle is no longer a GDI object, so the bitmap was
    // deleted with its owner.
    EXPECT_EQ(0u, GetObjectType(handle));
}

}  // namespace
