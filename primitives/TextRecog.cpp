#include "primitives/TextRecog.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/ScopedSelection.h"
#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/GdiScope.h"
#include "primitives/PixelHash.h"

namespace {

struct KnownGlyph {
    uint32_t hash;
    char digit;
};

// The hashes of the game's digit glyphs as this reader isolates them: black
// ink on white, one blank column on each side, tight top and bottom.
const KnownGlyph kGlyphs[] = {
    {0xB8EB58BAu, '0'}, {0xE8BABDE0u, '0'}, {0x2FFE9ED5u, '1'}, {0x302A2F6Cu, '1'}, {0x31E8DBC2u, '2'},
    {0x96EF8AC7u, '2'}, {0x326F0005u, '3'}, {0xD7E279E0u, '3'}, {0x1D515DD9u, '4'}, {0x224EA31Du, '4'},
    {0x7FC69E13u, '5'}, {0xE8316A56u, '5'}, {0x6AC73186u, '6'}, {0xFE9BA3B1u, '6'}, {0x6E1B87F3u, '7'},
    {0xAE0093F5u, '7'}, {0xE6DCDF6Du, '8'}, {0xE9476A25u, '8'}, {0x5E0531A0u, '9'}, {0x71DFCB74u, '9'},
};

// right - left + 1, held in an int: negative for a reversed region, INT_MAX
// for one wider than that.
int RegionSide(LONG low, LONG high)
{
    const long long side = static_cast<long long>(high) - low + 1;
    return side > INT_MAX ? INT_MAX : static_cast<int>(side);
}

// Tells columns with ink of an isolated region, through GetPixel on a memory
// DC that holds the bitmap for the length of one scan.
class ColumnProbe {
public:
    ColumnProbe(HBITMAP isolated, RECT region, COLORREF ink)
        : dc_(nullptr),
          select_(dc_.get(), isolated),
          width_(RegionSide(region.left, region.right)),
          height_(RegionSide(region.top, region.bottom)),
          inkWidth_(0),
          inkHeight_(0),
          ink_(ink)
    {
        // Without the bitmap the DC would still hold its stock 1 x 1 black
        // bitmap, whose pixel must not pass for ink: no column has ink then.
        // Nor has any column or row beyond the bitmap, so a scan stops at its
        // edges rather than walking a region far larger than the bitmap (a
        // region too large to be cut leaves no bitmap at all).
        BITMAP bm = {};
        if (select_.Selected() && GetObjectA(isolated, sizeof bm, &bm)) {
            inkWidth_ = std::min(width_, static_cast<int>(bm.bmWidth));
            inkHeight_ = std::min(height_, static_cast<int>(bm.bmHeight));
        }
    }

    int Width() const { return width_; }
    // Columns from here on have no ink.
    int InkWidth() const { return inkWidth_; }

    bool HasInk(int x) const
    {
        if (x < 0 || x >= inkWidth_)
            return false;
        for (int y = 0; y < inkHeight_; ++y)
            if (GetPixel(dc_.get(), x, y) == ink_)
                return true;
        return false;
    }

private:
    ScopedMemoryDC dc_;
    ScopedSelection select_;
    int width_;
    int height_;
    int inkWidth_;
    int inkHeight_;
    COLORREF ink_;
};

}  // namespace

void TextRecog::SetSource(HWND source, int x, int y)
{
    window = source;
    originX = x;
    originY = y;
}

int TextRecog::NextGlyphStart(HBITMAP isolated, RECT region, int startX, COLORREF ink)
{
    const ColumnProbe probe(isolated, region, ink);
    bool passedBlank = false;
    // Columns left of 0 have no ink either: one of them passes as the blank.
    for (int x = std::max(startX, -1); x < probe.InkWidth(); ++x) {
        const bool inked = probe.HasInk(x);
        if (!passedBlank) {
            passedBlank = !inked;
            continue;
        }
        if (inked)
            return x - 1;
    }
    return -1;
}

int TextRecog::NextBlankColumn(HBITMAP isolated, RECT region, int startX, COLORREF ink)
{
    const ColumnProbe probe(isolated, region, ink);
    for (int x = startX; x < probe.Width(); ++x)
        if (!probe.HasInk(x))
            return x;
    return -1;
}

char TextRecog::RecogniseDigit(HBITMAP glyph, COLORREF ink, COLORREF background, int tolerance)
{
    HBITMAP isolatedBitmap = nullptr;
    const bool anyInk = IsolateColor(glyph, ink, background, &isolatedBitmap, tolerance);
    const ScopedGdiObject isolated(isolatedBitmap);
    if (!anyInk)
        return static_cast<char>(-1);
    uint32_t hash = 0;
    BitmapPixelHash(isolated.bitmap(), &hash);
    for (const KnownGlyph& known : kGlyphs)
        if (known.hash == hash)
            return known.digit;
    return '.';
}

CString TextRecog::ReadNumber(RECT region, COLORREF ink, COLORREF background, bool learn, int tolerance, int advance,
                              bool tight)
{
    const CString prefix = LearningFilePrefix();

    HBITMAP cut = nullptr;
    CaptureRegion(window, region, &cut, false);
    HBITMAP isolatedBitmap = nullptr;
    IsolateColor(cut, ink, background, &isolatedBitmap, tolerance);
    DeleteObject(cut);
    const ScopedGdiObject isolated(isolatedBitmap);

    CString text;
    int x = 0;
    for (;;) {
        const int s = NextGlyphStart(isolated.bitmap(), region, x, ink);
        if (s == -1)
            break;
        const int e = NextBlankColumn(isolated.bitmap(), region, s + 1, ink);
        if (e == -1)
            break;
        // The ink of the glyph lies in columns s + 1 to e - 1.
        RECT glyphRect = {region.left + s, region.top, region.left + e, region.bottom};
        if (tight) {
            // The region's bottom row is left out of this search.
            const RECT columns = {s, 0, e, region.bottom - region.top};
            POINT found = {-1, -1};
            const int top = FindColorPixel(isolated.bitmap(), ink, &found, columns, 1, 0, false) ? found.y : -1;
            found = {-1, -1};
            const int bottom = FindColorPixel(isolated.bitmap(), ink, &found, columns, 1, 1, false) ? found.y : -1;
            glyphRect.top = region.top + top;
            glyphRect.bottom = region.top + bottom;
        }
        HBITMAP glyphBitmap = nullptr;
        CaptureRegion(window, glyphRect, &glyphBitmap, false);
        const ScopedGdiObject glyph(glyphBitmap);
        const char ch = RecogniseDigit(glyph.bitmap(), ink, background, tolerance);
        if (ch == '.' && learn)
            DumpUnknownGlyph(glyph.bitmap(), ink, background, tolerance, prefix);
        text += ch;

        const long long next = static_cast<long long>(e) + advance - 1;
        // An advance below 0 could bring the scan back to a glyph already
        // read; it must move on or the loop would never end. Past INT_MAX
        // (a huge advance) there is no column left to read.
        if (next == -1 || next <= x || next > INT_MAX)
            break;
        x = static_cast<int>(next);
    }
    return text;
}

int TextRecog::ToInt(CString text)
{
    static const CString digitChars("0123456789");
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (digitChars.Find(ch) < 0)
            continue;
        const int digit = ch - '0';
        // More digits than an int holds: stay at the largest value.
        if (value > (INT_MAX - digit) / 10)
            value = INT_MAX;
        else
            value = value * 10 + digit;
    }
    return value;
}
