/*
 * Checks BitmapPixelHash and Crc32Step against fixed values. A step is run over a short text, and
 * tiny 24-bit DIBs are hashed, with their expected values worked out here by stepping the bytes
 * the hash should see. A screen-compatible bitmap must hash like its 24-bit copy. An 8-bit DIB and
 * a null handle both leave the start value. Each test makes its own bitmaps and deletes them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "DigitTestBitmaps.h"
#include "primitives/PixelHash.h"

TEST(PixelHash, StepsOverTheTextAbc)
{
    // The register starts at all ones and is compared raw after three steps, with no final step
    // applied here.
    uint32_t reg = 0xFFFFFFFFu;
    for (const char* p = "abc"; *p; ++p)
        Crc32Step(static_cast<unsigned char>(*p), &reg);
    EXPECT_EQ(0xA6FFBCB0u, reg) << std::hex << "actual 0x" << reg;
}

TEST(PixelHash, BitmapsOfKnownBytes)
{
    struct Case {
        const char* what;
        int w, h;
        COLORREF pixels[4];
        uint32_t expected;
    };
    // A 1 x 2 picture hashes its top row first: 00 00 00 FF FF FF.
    uint32_t topDown = 0xFFFFFFFFu, bottomUp = 0xFFFFFFFFu;
    // Six steps per picture: the first three take the top pixel's bytes, so topDown and bottomUp
    // differ only in which row is stepped first.
    for (int i = 0; i < 6; ++i) {
        Crc32Step(i < 3 ? 0x00 : 0xFF, &topDown);
        Crc32Step(i < 3 ? 0xFF : 0x00, &bottomUp);
    }
    // Blue, green, red per pixel: red 0x01, green 0x02, blue 0x03 gives 03 02 01.
    uint32_t bgr = 0xFFFFFFFFu;
    for (unsigned char b : {0x03, 0x02, 0x01, 0x06, 0x05, 0x04})
        Crc32Step(b, &bgr);
    const Case cases[] = {
        {"1x1 black", 1, 1, {RGB(0, 0, 0)}, 0x6C9A2460u},
        {"1x1 white", 1, 1, {RGB(255, 255, 255)}, 0x6C240272u},
        {"1x2 black over white", 1, 2, {RGB(0, 0, 0), RGB(255, 255, 255)}, topDown},
        {"1x2 white over black", 1, 2, {RGB(255, 255, 255), RGB(0, 0, 0)}, bottomUp},
        {"2x1 byte order", 2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)}, bgr},
    };
    // The two row-order cases can tell the orders apart only if their expected hashes differ.
    EXPECT_NE(topDown, bottomUp);
    for (const Case& c : cases) {
        const HBITMAP bitmap = testbmp::MakeDib24(c.w, c.h, 0);
        for (int i = 0; i < c.w * c.h; ++i)
            testbmp::SetPixel24(bitmap, i % c.w, i / c.w, c.pixels[i]);
        uint32_t hash = 0;
        EXPECT_TRUE(BitmapPixelHash(bitmap, &hash)) << c.what;
        EXPECT_EQ(c.expected, hash) << c.what << std::hex << ": expected 0x" << c.expected << " actual 0x" << hash;
        DeleteObject(bitmap);
    }
}

TEST(PixelHash, DisplayBitmapHashesAsItsTwentyFourBitCopy)
{
    // A screen-compatible (32-bit) bitmap is hashed over its 24-bit copy.
    const HDC screen = GetDC(nullptr);
    const HBITMAP display = CreateCompatibleBitmap(screen, 1, 1);
    ReleaseDC(nullptr, screen);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, display);
    // One white pixel, so the expected hash is the same constant as the 1x1 white DIB case.
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    uint32_t hash = 0;
    EXPECT_TRUE(BitmapPixelHash(display, &hash));
    EXPECT_EQ(0x6C240272u, hash) << std::hex << "actual 0x" << hash;
    DeleteObject(display);
}

TEST(PixelHash, IndexedAndUnreadableBitmapsKeepTheStartValue)
{
    const HBITMAP indexed = testbmp::MakeDib8(4, 4, {RGB(0, 0, 0), RGB(255, 255, 255)});
    uint32_t hash = 0;
    EXPECT_TRUE(BitmapPixelHash(indexed, &hash));
    // The 8-bit DIB is reported as hashed, yet the output keeps the register's start value, since
    // no bytes were stepped.
    EXPECT_EQ(0xFFFFFFFFu, hash);
    DeleteObject(indexed);

    // Reset to 0 so that the next check shows the call itself stores the start value even when it
    // returns false.
    hash = 0;
    EXPECT_FALSE(BitmapPixelHash(nullptr, &hash));
    EXPECT_EQ(0xFFFFFFFFu, hash);
}
