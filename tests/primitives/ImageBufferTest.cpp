#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "primitives/CxImage.h"
#include "tests/primitives/TestWindow.h"

namespace {

RGBQUAD Quad(BYTE b, BYTE g, BYTE r, BYTE reserved = 0)
{
    RGBQUAD q = {b, g, r, reserved};
    return q;
}

std::string Str(RGBQUAD q)
{
    char text[40];
    std::snprintf(text, sizeof text, "(b%u g%u r%u a%u)", q.rgbBlue, q.rgbGreen, q.rgbRed, q.rgbReserved);
    return text;
}

// A test-only view of an image's protected members.
class Probe : public CxImage {
public:
    CxImageInfo& Info() { return info; }
    void MakeAlpha() { alpha = static_cast<BYTE*>(std::calloc(size_t(GetWidth()) * GetHeight(), 1)); }
};

}  // namespace

TEST(ImageBuffer, ConstructionState)
{
    Probe image;
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(nullptr, image.GetBits(0));
    EXPECT_STREQ("", image.GetLastError());
    EXPECT_EQ(-1, image.Info().backgroundIndex);
    EXPECT_EQ(96, image.GetXDPI());
    EXPECT_EQ(96, image.GetYDPI());
    EXPECT_EQ(3780, image.GetHeader().biXPelsPerMeter);
    EXPECT_EQ(3780, image.GetHeader().biYPelsPerMeter);
    EXPECT_FALSE(image.Info().nearestValid);
    EXPECT_EQ(nullptr, image.MakeBitmap());
    EXPECT_EQ(0, image.GetPixelIndex(0, 0));
}

TEST(ImageBuffer, StrideDepthAndSizeTable)
{
    struct Case {
        DWORD width, height, bpp;
        WORD depth;
        DWORD effWidth, colors;
    };
    const Case cases[] = {
        {1, 1, 24, 24, 4, 0},      {1, 1, 1, 1, 4, 0 + 2}, {1, 1, 4, 4, 4, 16}, {2, 3, 24, 24, 8, 0},
        {3, 2, 24, 24, 12, 0},     {5, 1, 24, 24, 16, 0},  {33, 2, 1, 1, 8, 2}, {9, 2, 4, 4, 8, 16},
        {5, 2, 8, 8, 8, 256},      {10, 10, 2, 4, 8, 16},  {7, 1, 0, 1, 4, 2},  {4, 4, 16, 24, 12, 0},
        {100, 50, 32, 24, 300, 0}, {6, 1, 5, 8, 8, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bpp << " bits");
        CxImage image;
        ASSERT_NE(nullptr, image.Create(c.width, c.height, c.bpp));
        const BITMAPINFOHEADER& h = image.GetHeader();
        EXPECT_EQ(c.depth, image.GetBpp());
        EXPECT_EQ(c.effWidth, image.GetEffWidth());
        EXPECT_EQ(c.colors, h.biClrUsed);
        EXPECT_EQ(c.effWidth * c.height, h.biSizeImage);
        EXPECT_EQ(40u + 4 * c.colors + c.effWidth * c.height, image.GetSize());
        EXPECT_EQ(40u, h.biSize);
        EXPECT_EQ(LONG(c.width), h.biWidth);
        EXPECT_EQ(LONG(c.height), h.biHeight);
        EXPECT_EQ(1, h.biPlanes);
        EXPECT_EQ(DWORD(BI_RGB), h.biCompression);
        EXPECT_EQ(0u, h.biClrImportant);
        EXPECT_EQ(c.colors != 0, image.IsIndexed());
        // The block starts with the header and can be handed to GDI as is.
        EXPECT_EQ(0, std::memcmp(image.GetDIB(), &h, sizeof h));
        EXPECT_EQ(static_cast<BYTE*>(image.GetDIB()) + 40 + 4 * c.colors, image.GetBits(0));
        for (DWORD i = 0; i < c.colors; ++i)
            ASSERT_EQ(Str(Quad(0, 0, 0)), Str(image.GetPaletteColor(BYTE(i)))) << "palette entry " << i;
        EXPECT_EQ(image.GetBits(0) + image.GetEffWidth() * (c.height - 1), image.GetBits(c.height - 1));
        EXPECT_EQ(nullptr, image.GetBits(c.height));
    }
}

TEST(ImageBuffer, CreateFailuresAndTheirTexts)
{
    struct Case {
        DWORD width, height, bpp;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, 24, "CxImage::Create : width and height must be greater than zero"},
        {10, 0, 8, "CxImage::Create : width and height must be greater than zero"},
        // The 32-bit memory test wraps (its result never exceeds 2^24, so it never
        // fires); the 64-bit size check refuses what does not fit.
        {0x10000, 0x10000, 24, "CxImage::Create : image too large"},
        {0x20000, 0x8000, 32, "CxImage::Create : image too large"},
        {0x80000000u, 1, 1, "CxImage::Create : image too large"},
        {1, 0x80000000u, 1, "CxImage::Create : image too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bpp);
        CxImage image;
        ASSERT_NE(nullptr, image.Create(4, 4, 24));
        EXPECT_EQ(nullptr, image.Create(c.width, c.height, c.bpp));
        EXPECT_STREQ(c.text, image.GetLastError());
        EXPECT_FALSE(image.IsValid()) << "a failed create leaves the image empty";
        EXPECT_EQ(nullptr, image.GetBits(0));
    }
}

TEST(ImageBuffer, DisplayBitmapBecomes24Bit)
{
    struct Case {
        const char* what;
        HBITMAP bitmap;
    };
    HDC screen = GetDC(nullptr);
    const Case cases[] = {
        {"32-bit DIB section", testwin::MakeDib32(100, 50, [](int x, int y) { return RGB(x, y, 7); })},
        {"display bitmap", CreateCompatibleBitmap(screen, 100, 50)},
    };
    ReleaseDC(nullptr, screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.bitmap);
        CxImage image;
        ASSERT_TRUE(image.CreateFromHBITMAP(c.bitmap)) << image.GetLastError();
        EXPECT_EQ(24, image.GetBpp());
        EXPECT_FALSE(image.IsIndexed());
        EXPECT_EQ(100, image.GetWidth());
        EXPECT_EQ(50, image.GetHeight());
        EXPECT_EQ(300u, image.GetEffWidth());
        EXPECT_EQ(15000u, image.GetHeader().biSizeImage);
        EXPECT_EQ(15040u, image.GetSize());
        EXPECT_EQ(OBJ_BITMAP, DWORD(GetObjectType(c.bitmap))) << "the bitmap stays the caller's";
        DeleteObject(c.bitmap);
    }
}

TEST(ImageBuffer, CreateFromHBITMAPReadsPixelsBottomUp)
{
    HBITMAP bitmap = testwin::MakeDib32(5, 4, [](int x, int y) { return RGB(10 * x, 20 * y, 200); });
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(bitmap));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            // Row y of the pixel data is picture row 3 - y.
            const RGBQUAD expected = Quad(200, BYTE(20 * (3 - y)), BYTE(10 * x));
            ASSERT_EQ(Str(expected), Str(image.GetPixelColor(x, y, false))) << "pixel " << x << "," << y;
        }
    DeleteObject(bitmap);
}

TEST(ImageBuffer, CreateFromHBITMAPFailures)
{
    CxImage image;
    EXPECT_FALSE(image.CreateFromHBITMAP(nullptr));
    EXPECT_STREQ("", image.GetLastError()) << "a NULL handle gives no text";
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBITMAP notABitmap = reinterpret_cast<HBITMAP>(pen);
    // A handle that is no bitmap (GetObject says nothing useful) is refused.
    EXPECT_FALSE(image.CreateFromHBITMAP(notABitmap));
    EXPECT_FALSE(image.IsValid());
    DeleteObject(pen);
}

TEST(ImageBuffer, IndexedBitmapKeepsItsPalette)
{
    std::vector<COLORREF> palette;  // blue i, green 255 - i, red i / 2
    for (int i = 0; i < 256; ++i)
        palette.push_back(RGB(i / 2, 255 - i, i));
    void* bits = nullptr;
    HBITMAP bitmap = testdib::Make(4, 2, 8, &bits, palette);
    ASSERT_NE(nullptr, bitmap);
    const BYTE indexes[8] = {1, 2, 3, 4, 200, 201, 202, 203};  // bottom row first
    for (int y = 0; y < 2; ++y)
        std::memcpy(static_cast<BYTE*>(bits) + y * 4, indexes + 4 * y, 4);
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(bitmap)) << image.GetLastError();
    EXPECT_TRUE(image.IsIndexed());
    EXPECT_EQ(8, image.GetBpp());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const BYTE index = indexes[4 * y + x];
            EXPECT_EQ(index, image.GetPixelIndex(x, y)) << "pixel " << x << "," << y;
            EXPECT_EQ(Str(Quad(index, BYTE(255 - index), BYTE(index / 2))), Str(image.GetPixelColor(x, y)));
        }
    DeleteObject(bitmap);
}

TEST(ImageBuffer, MakeBitmapRoundTrip)
{
    CxImage image;
    ASSERT_NE(nullptr, image.Create(3, 2, 24));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixelColor(x, y, RGB(x * 50, y * 60, 9));
    HBITMAP bitmap = image.MakeBitmap();
    ASSERT_NE(nullptr, bitmap);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            // Picture row r is image row 1 - r.
            EXPECT_EQ(RGB(x * 50, (1 - y) * 60, 9), testwin::BitmapPixel(bitmap, x, y)) << "pixel " << x << "," << y;
    DeleteObject(bitmap);
}

TEST(ImageBuffer, SetPixelColorStoresBlueGreenRed)
{
    CxImage image;
    ASSERT_NE(nullptr, image.Create(2, 2, 24));
    image.SetPixelColor(1, 1, RGB(1, 2, 3));
    const BYTE* p = image.GetBits(1) + 3;
    EXPECT_EQ(3, p[0]);
    EXPECT_EQ(2, p[1]);
    EXPECT_EQ(1, p[2]);
    EXPECT_EQ(Str(Quad(3, 2, 1)), Str(CxImage::RGBtoRGBQUAD(RGB(1, 2, 3))));
    // Outside: nothing happens (and nothing crashes).
    image.SetPixelColor(2, 0, RGB(9, 9, 9));
    image.SetPixelColor(-1, 0, RGB(9, 9, 9));
}

TEST(ImageBuffer, OutsidePixelsTakeTheBottomLeftOrTheBackground)
{
    Probe image;
    ASSERT_NE(nullptr, image.Create(3, 3, 24));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixelColor(x, y, RGB(x, y, 50));
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{-1, 0}, Case{3, 0}, Case{0, -1}, Case{0, 3}, Case{100, 100}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Str(Quad(50, 0, 0)), Str(image.GetPixelColor(c.x, c.y)));
    }
    image.Info().backgroundIndex = 0;
    image.Info().backgroundColor = Quad(7, 8, 9, 0);
    EXPECT_EQ(Str(Quad(7, 8, 9)), Str(image.GetPixelColor(-1, 0)));

    CxImage empty;
    EXPECT_EQ(Str(Quad(0, 0, 0)), Str(empty.GetPixelColor(0, 0)));
}

TEST(ImageBuffer, IndexedOutsidePixels)
{
    Probe image;
    ASSERT_NE(nullptr, image.Create(4, 1, 8));
    RGBQUAD* palette = image.GetPalette();
    palette[5] = Quad(1, 2, 3);
    palette[9] = Quad(4, 5, 6);
    image.SetPixelIndex(0, 0, 9);
    EXPECT_EQ(9, image.GetPixelIndex(-1, 0)) << "the first byte of the pixel data";
    EXPECT_EQ(Str(Quad(4, 5, 6)), Str(image.GetPixelColor(-1, 0)));
    image.Info().backgroundIndex = 5;
    EXPECT_EQ(5, image.GetPixelIndex(4, 0));
    EXPECT_EQ(Str(Quad(1, 2, 3)), Str(image.GetPixelColor(4, 0)));
}

TEST(ImageBuffer, PixelIndexBitPositions)
{
    struct Case {
        DWORD bpp;
        int x;
        BYTE index;
        size_t byte;
        BYTE expectedByte;
        BYTE readBack;
    };
    const Case cases[] = {
        {1, 0, 1, 0, 0x80, 1},     {1, 7, 1, 0, 0x01, 1},     {1, 8, 1, 1, 0x80, 1},      {1, 3, 3, 0, 0x10, 1},
        {4, 0, 0xA, 0, 0xA0, 0xA}, {4, 1, 0xB, 0, 0x0B, 0xB}, {4, 2, 0x1F, 1, 0xF0, 0xF}, {8, 2, 200, 2, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, x " << c.x << ", index " << int(c.index));
        CxImage image;
        ASSERT_NE(nullptr, image.Create(16, 2, c.bpp));
        std::memset(image.GetBits(0), 0, image.GetHeader().biSizeImage);
        image.SetPixelIndex(c.x, 1, c.index);
        EXPECT_EQ(c.expectedByte, image.GetBits(1)[c.byte]);
        EXPECT_EQ(c.readBack, image.GetPixelIndex(c.x, 1));
        EXPECT_EQ(0, image.GetPixelIndex(c.x, 0)) << "the other row is untouched";
        // Neighbours keep their bits.
        image.SetPixelIndex(c.x ^ 1, 1, 1);
        EXPECT_EQ(c.readBack, image.GetPixelIndex(c.x, 1));
    }
}

TEST(ImageBuffer, NearestIndexPrefersLowerIndexAndCaches)
{
    CxImage image;
    ASSERT_NE(nullptr, image.Create(2, 1, 8));
    RGBQUAD* palette = image.GetPalette();
    palette[3] = Quad(10, 10, 10);
    palette[4] = Quad(14, 10, 10);
    palette[0] = Quad(200, 200, 200);  // farther than both, though first
    // (12, 10, 10) is at distance 4 from both entries 3 and 4.
    const RGBQUAD between = Quad(12, 10, 10);
    EXPECT_FALSE(image.IsNearestCached(between));
    EXPECT_EQ(3, image.GetNearestIndex(between));
    EXPECT_TRUE(image.IsNearestCached(between));
    EXPECT_EQ(3, image.GetNearestIndex(between));
    EXPECT_EQ(4, image.GetNearestIndex(Quad(14, 10, 10)));
    EXPECT_EQ(3, image.GetNearestIndex(Quad(10, 10, 10, 99))) << "reserved byte does not count in the distance";
    EXPECT_FALSE(image.IsNearestCached(between));
    // SetPixelColor of an indexed image stores the nearest index.
    image.SetPixelColor(1, 0, RGB(10, 10, 15));
    EXPECT_EQ(4, image.GetPixelIndex(1, 0));
    CxImage truecolor;
    ASSERT_NE(nullptr, truecolor.Create(1, 1, 24));
    EXPECT_EQ(0, truecolor.GetNearestIndex(between));
}

TEST(ImageBuffer, GhostSharesAndOwnsNothing)
{
    CxImage source;
    ASSERT_NE(nullptr, source.Create(4, 4, 24));
    source.SetPixelColor(1, 1, RGB(1, 2, 3));
    {
        CxImage ghost;
        ghost.Ghost(&source);
        EXPECT_TRUE(ghost.IsGhost());
        EXPECT_EQ(source.GetBits(0), ghost.GetBits(0));
        EXPECT_EQ(Str(Quad(3, 2, 1)), Str(ghost.GetPixelColor(1, 1)));
        ghost.SetPixelColor(2, 2, RGB(7, 8, 9));
        EXPECT_FALSE(ghost.Destroy());
        EXPECT_EQ(nullptr, ghost.Create(2, 2, 24));
        EXPECT_STREQ("", ghost.GetLastError());
        HBITMAP bitmap = testwin::MakeDib32(2, 2, [](int, int) { return RGB(0, 0, 0); });
        EXPECT_FALSE(ghost.CreateFromHBITMAP(bitmap));
        DeleteObject(bitmap);
        ghost.Ghost(nullptr);  // nothing
        EXPECT_EQ(source.GetBits(0), ghost.GetBits(0));
    }
    ASSERT_TRUE(source.IsValid());
    EXPECT_EQ(Str(Quad(9, 8, 7)), Str(source.GetPixelColor(2, 2))) << "the ghost wrote into the source";
    EXPECT_EQ(Str(Quad(3, 2, 1)), Str(source.GetPixelColor(1, 1)));
}

TEST(ImageBuffer, ResolutionTable)
{
    struct Case {
        int dpi;
        int stored;
        LONG perMeter;
    };
    for (const Case c : {Case{96, 96, 3780}, Case{0, 96, 3780}, Case{-5, 96, 3780}, Case{72, 72, 2835},
                         Case{300, 300, 11811}, Case{1, 1, 39}}) {
        SCOPED_TRACE(c.dpi);
        CxImage image;
        image.SetXDPI(c.dpi);
        image.SetYDPI(c.dpi);
        EXPECT_EQ(c.stored, image.GetXDPI());
        EXPECT_EQ(c.perMeter, image.GetHeader().biXPelsPerMeter);
        EXPECT_EQ(c.perMeter, image.GetHeader().biYPelsPerMeter);
        ASSERT_NE(nullptr, image.Create(1, 1, 24));
        EXPECT_EQ(c.perMeter, image.GetHeader().biXPelsPerMeter) << "Create keeps the resolution";
    }
}

TEST(ImageBuffer, AlphaPlane)
{
    Probe image;
    ASSERT_NE(nullptr, image.Create(3, 2, 24));
    EXPECT_EQ(0, image.AlphaGet(1, 1));
    image.AlphaSet(1, 1, 9);  // no plane: nothing
    image.MakeAlpha();
    image.AlphaSet(2, 1, 77);
    image.AlphaSet(3, 1, 88);  // outside: nothing
    EXPECT_EQ(77, image.AlphaGet(2, 1));
    EXPECT_EQ(77, image.GetPixelColor(2, 1, true).rgbReserved);
    EXPECT_EQ(0, image.GetPixelColor(2, 1, false).rgbReserved);
    image.SetPixelColor(0, 0, Quad(1, 2, 3, 44), true);
    EXPECT_EQ(44, image.AlphaGet(0, 0));
    image.AlphaDelete();
    EXPECT_EQ(0, image.AlphaGet(2, 1));
    EXPECT_TRUE(image.SelectionDelete());
    EXPECT_EQ(3, image.Info().selectionBox.left);
    EXPECT_EQ(2, image.Info().selectionBox.bottom);
}
