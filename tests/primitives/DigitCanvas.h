#pragma once
// Numbers drawn in the game's digit font (the committed glyphs, linked in as
// resources IDB_DIGIT0..9) on a white canvas that a test window shows.
#include <windows.h>

#include <vector>

#include "DigitTestResources.h"
#include "TestWindow.h"
#include "primitives/ResourceBitmap.h"

namespace digitcanvas {

const int kGlyphWidth = 10;   // ink in columns 1 to 8
const int kGlyphHeight = 12;  // ink in rows 0 and 11

// Pixels of a glyph, top row first: true for ink.
using Glyph = std::vector<std::vector<bool>>;

inline Glyph DigitGlyph(int digit)
{
    const HBITMAP bitmap = LoadResourceBitmap(static_cast<WORD>(IDB_DIGIT0 + digit));
    int w = 0, h = 0;
    const std::vector<COLORREF> pixels = testwin::ReadPixels(bitmap, &w, &h);
    DeleteObject(bitmap);
    Glyph glyph(h, std::vector<bool>(w, false));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            glyph[y][x] = pixels[size_t(y) * w + x] == RGB(0, 0, 0);
    return glyph;
}

// A glyph that is no digit: the whole ink area filled.
inline Glyph BlockGlyph()
{
    Glyph glyph(kGlyphHeight, std::vector<bool>(kGlyphWidth, true));
    for (auto& row : glyph)
        row.front() = row.back() = false;
    return glyph;
}

// Another non-digit: a frame around the ink area.
inline Glyph FrameGlyph()
{
    Glyph glyph = BlockGlyph();
    for (int y = 2; y < kGlyphHeight - 2; ++y)
        for (int x = 3; x < kGlyphWidth - 3; ++x)
            glyph[y][x] = false;
    return glyph;
}

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), ink_(size_t(width) * height, false) {}

    void Put(const Glyph& glyph, int left, int top)
    {
        for (size_t y = 0; y < glyph.size(); ++y)
            for (size_t x = 0; x < glyph[y].size(); ++x)
                if (glyph[y][x])
                    Set(left + int(x), top + int(y));
    }
    // Draws the digits of text edge to edge from (left, top); returns the
    // column just after the last glyph.
    int PutNumber(const char* text, int left, int top)
    {
        for (const char* p = text; *p; ++p, left += kGlyphWidth)
            Put(DigitGlyph(*p - '0'), left, top);
        return left;
    }
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            ink_[size_t(y) * width_ + x] = true;
    }
    testwin::PixelFunction Pixels() const
    {
        const std::vector<bool> ink = ink_;
        const int width = width_;
        return [ink, width](int x, int y) { return ink[size_t(y) * width + x] ? RGB(0, 0, 0) : RGB(255, 255, 255); };
    }

private:
    int width_;
    int height_;
    std::vector<bool> ink_;
};

}  // namespace digitcanvas
