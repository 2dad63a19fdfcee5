/*
 * Works out, from a picture's pixels alone, the answers the template search, the colour-pixel
 * finder, palette mapping, the glyph hash, digit recognition and number reading should give, so
 * that tests can set the primitives' results beside them. Rectangle edges and counts are held in
 * long long or double, so edges near the int limits cannot wrap. ReferenceRead builds on the rest:
 * it isolates the ink in a crop, splits its columns into glyphs, cuts each glyph from the snapshot
 * and hands it to ReferenceRecognise. ReferenceRecognise hashes the isolated glyph with
 * ReferenceHash and looks the hash up in DigitOfHash. Printable and ReferenceToInt turn the
 * resulting strings into text for messages and into numbers.
 */
#pragma once
// Plain references for the bad-input tests (RandomInputTest.cpp): what each
// primitive must answer, worked out on pictures from its documented
// behaviour, in 64-bit arithmetic and without any of the primitives' code.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RandomBitmaps.h"
#include "framework/CString.h"

namespace randominput {

// ---------------------------------------------------------------------------
// References

// The template search as defined: candidates in raster order, needle pixels
// from its top-left; a candidate fails once more than `allowance` pixels do.
inline bool ReferenceSearch(const Picture& hay, const Picture& needle, bool exactColours, int tolerance,
                            long long allowance, POINT* topLeft)
{
    if (needle.width > hay.width || needle.height > hay.height)
        return false;
    // Candidate corners run row by row, left to right, so the first accepted one is the topmost
    // and then the leftmost match. For example, a 3 x 2 needle in a 5 x 4 hay tries x 0 to 2 for
    // each y from 0 to 2.
    for (int y = 0; y + needle.height <= hay.height; ++y)
        for (int x = 0; x + needle.width <= hay.width; ++x) {
            long long failures = 0;
            bool rejected = false;
            for (int j = 0; j < needle.height && !rejected; ++j)
                for (int i = 0; i < needle.width && !rejected; ++i) {
                    const COLORREF h = hay.At(x + i, y + j), n = needle.At(i, j);
                    const bool same = exactColours ? h == n : Near(h, n, tolerance);
                    // A differing pixel raises the count and rejects the candidate only once the
                    // count exceeds the allowance. With an allowance of 2, two differing pixels
                    // are tolerated and a third rejects the candidate; matching pixels leave the
                    // count alone.
                    rejected = !same && ++failures > allowance;
                }
            if (!rejected) {
                *topLeft = POINT{x, y};
                return true;
            }
        }
    return false;
}

// percent of the needle's pixels, in double precision, then single, then
// truncated; no allowance below 0, and never more than every pixel.
inline long long ReferenceAllowance(int needleWidth, int needleHeight, int percent)
{
    const double pixels = double(needleWidth) * double(needleHeight);
    // A negative percent gives 0, and 150 percent of a 10 x 10 needle gives 100. A 10 x 10 needle
    // at 15 percent gives 15, with the float step absorbing any tiny double excess before the
    // value is truncated.
    const double share = percent / 100.0 * pixels;
    if (share <= 0)
        return 0;
    if (share >= pixels)
        return static_cast<long long>(pixels);
    return static_cast<long long>(static_cast<float>(share));
}

// FindColorPixel as documented, in 64-bit arithmetic.
inline bool ReferenceFindColor(const Picture& p, bool exactColours, COLORREF color, RECT area, int mode, int dir,
                               bool inclusive, int tolerance, POINT* out)
{
    // Edges are widened first, so the increment for an inclusive area cannot overflow at LONG_MAX.
    long long x0 = area.left, y0 = area.top, x1 = area.right, y1 = area.bottom;
    if (inclusive) {
        ++x1;
        ++y1;
    }
    auto clamp = [](long long v, long long limit) { return std::max(0LL, std::min(v, limit)); };
    // Each edge is clamped into 0 to the size; on a 400-wide picture, left -5 becomes 0 and right
    // 500 becomes 400.
    x0 = clamp(x0, p.width);
    x1 = clamp(x1, p.width);
    y0 = clamp(y0, p.height);
    y1 = clamp(y1, p.height);
    // This early false leaves out unwritten. A range that is empty because right is at or left of
    // left instead falls through and returns false with out set to (-1, -1).
    if (x0 == p.width || y0 == p.height)
        return false;
    *out = POINT{-1, -1};
    auto matches = [&](long long x, long long y) {
        const COLORREF c = p.At(int(x), int(y));
        return exactColours ? c == color : Near(c, color, tolerance);
    };
    // Mode 0 scans the whole area and replaces the match only on a strictly smaller x (direction
    // 0) or larger x (direction 1). It therefore ends on the topmost match in the leftmost or
    // rightmost matching column.
    if (mode == 0 && (dir == 0 || dir == 1)) {
        for (long long y = y0; y < y1; ++y)
            for (long long x = x0; x < x1; ++x)
                if (matches(x, y) && (out->x == -1 || (dir == 0 ? x < out->x : x > out->x)))
                    *out = POINT{LONG(x), LONG(y)};
    } else if (mode == 1 && (dir == 0 || dir == 1)) {
        for (long long k = 0; k < y1 - y0; ++k) {
            // Mode 1 takes rows from the top (direction 0) or the bottom (direction 1) and returns
            // the first match in each row, scanning left to right. With y0 2 and y1 5, direction 1
            // visits rows 4, 3 and 2.
            const long long y = dir == 0 ? y0 + k : y1 - 1 - k;
            for (long long x = x0; x < x1; ++x)
                if (matches(x, y)) {
                    *out = POINT{LONG(x), LONG(y)};
                    return true;
                }
        }
    }
    // Any other mode or direction leaves out at (-1, -1) and answers false.
    return out->x != -1 || out->y != -1;
}

// The palette entry that an indexed image writes for a colour: least sum of
// squared differences, the lower index on a tie.
inline COLORREF NearestPaletteColor(const std::vector<COLORREF>& palette, COLORREF c)
{
    // The start exceeds the largest possible distance, 3 x 255 x 255 = 195075, so the first entry
    // always becomes best. The strict less-than below then keeps the lower index on ties.
    long best = 200000;
    size_t bestIndex = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const long db = long(GetBValue(palette[i])) - GetBValue(c);
        const long dg = long(GetGValue(palette[i])) - GetGValue(c);
        const long dr = long(GetRValue(palette[i])) - GetRValue(c);
        const long d = db * db + dg * dg + dr * dr;
        if (d == 0)
            return palette[i];
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return palette[bestIndex];
}

// The glyph hash: the CRC-32 table, the register inverted after every byte,
// over blue, green, red of each pixel, the top row first.
inline uint32_t ReferenceHash(const Picture& p)
{
    // The table is built once, on the first call, and reused by later calls.
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t reg = 0xFFFFFFFFu;
    for (COLORREF c : p.pixels)
        for (BYTE b : {GetBValue(c), GetGValue(c), GetRValue(c)})
            reg = ~(table[(reg ^ b) & 0xFFu] ^ (reg >> 8));
    // No further complement follows the loop, so an empty picture hashes to 0xFFFFFFFF.
    return reg;
}

// The game's digit glyphs by hash.
inline char DigitOfHash(uint32_t hash)
{
    static const std::map<uint32_t, char> known = {
        {0xB8EB58BAu, '0'}, {0xE8BABDE0u, '0'}, {0x2FFE9ED5u, '1'}, {0x302A2F6Cu, '1'}, {0x31E8DBC2u, '2'},
        {0x96EF8AC7u, '2'}, {0x326F0005u, '3'}, {0xD7E279E0u, '3'}, {0x1D515DD9u, '4'}, {0x224EA31Du, '4'},
        {0x7FC69E13u, '5'}, {0xE8316A56u, '5'}, {0x6AC73186u, '6'}, {0xFE9BA3B1u, '6'}, {0x6E1B87F3u, '7'},
        {0xAE0093F5u, '7'}, {0xE6DCDF6Du, '8'}, {0xE9476A25u, '8'}, {0x5E0531A0u, '9'}, {0x71DFCB74u, '9'},
    };
    const auto it = known.find(hash);
    // An unknown hash reads as '.'.
    return it == known.end() ? '.' : it->second;
}

// Keeps the input's size and maps each pixel to exactly ink or background, choosing ink when Near
// accepts the pixel within tolerance.
inline Picture Isolated(const Picture& p, COLORREF ink, COLORREF background, int tolerance)
{
    Picture out = p;
    for (COLORREF& c : out.pixels)
        c = Near(c, ink, tolerance) ? ink : background;
    return out;
}

// Stops at the first near pixel; an empty picture answers false.
inline bool AnyNear(const Picture& p, COLORREF color, int tolerance)
{
    for (COLORREF c : p.pixels)
        if (Near(c, color, tolerance))
            return true;
    return false;
}

// RecogniseDigit on a glyph image: -1 without ink; an indexed image keeps the
// hash 0xFFFFFFFF, which no digit has.
inline char ReferenceRecognise(const Picture& glyph, bool indexed, COLORREF ink, COLORREF background, int tolerance)
{
    if (glyph.Empty() || !AnyNear(glyph, ink, tolerance))
        return static_cast<char>(-1);
    if (indexed)
        return '.';
    return DigitOfHash(ReferenceHash(Isolated(glyph, ink, background, tolerance)));
}

// ReadNumber worked out on the snapshot's pixels alone.
inline std::string ReferenceRead(const Picture* snapshot, RECT region, COLORREF ink, COLORREF background, int tolerance,
                                 int advance, bool tight, int globalTolerance)
{
    // A missing snapshot, or a region whose crop ExpectedCrop does not class as Made, reads as the
    // empty string.
    if (!snapshot || ExpectedCrop(region) != CropOutcome::Made)
        return "";
    const Picture isolated = Isolated(CropOf(*snapshot, region), ink, background, tolerance);
    const int width = isolated.width, height = isolated.height;
    // After isolation, a column counts as inked only if it holds a pixel exactly equal to ink.
    auto inked = [&](int x) {
        for (int y = 0; y < height; ++y)
            if (isolated.At(x, y) == ink)
                return true;
        return false;
    };
    // Needs a blank column before ink: columns inked, inked, blank, blank, inked from 0 return 3,
    // the blank column just before the glyph. Ink at the very left with no blank column before it
    // is skipped.
    auto glyphStart = [&](long long from) -> long long {
        bool passedBlank = false;
        for (long long x = std::max(0LL, from); x < width; ++x) {
            if (!passedBlank)
                passedBlank = !inked(int(x));
            else if (inked(int(x)))
                return x - 1;
        }
        return -1;
    };
    auto blankColumn = [&](long long from) -> long long {
        for (long long x = std::max(0LL, from); x < width; ++x)
            if (!inked(int(x)))
                return x;
        return -1;
    };
    std::string text;
    long long x = 0;
    for (;;) {
        const long long s = glyphStart(x);
        if (s == -1)
            break;
        // The glyph spans columns s to e inclusive, with a blank column at each side.
        const long long e = blankColumn(s + 1);
        if (e == -1)
            break;
        // Without tight, the glyph keeps every row of the region.
        long long top = region.top, bottom = region.bottom;
        if (tight) {
            // Columns s to e - 1 and rows 0 to height - 2, matched within colorTolerance.
            long long first = -1, last = -1;
            // first and last become the topmost and bottommost rows holding a near-ink pixel in
            // the glyph's columns. The break moves on to the next row at the first such pixel.
            for (int y = 0; y < height - 1; ++y)
                for (long long c = s; c < e; ++c)
                    if (Near(isolated.At(int(c), y), ink, globalTolerance)) {
                        if (first == -1)
                            first = y;
                        last = y;
                        break;
                    }
            top = region.top + first;
            bottom = region.top + last;
        }
        // The cut comes from the snapshot, not from the isolated copy, so ReferenceRecognise
        // isolates the glyph's own pixels again.
        const Picture glyph = Cut(*snapshot, region.left + s, top, int(e - s + 1), int(bottom - top + 1));
        text += ReferenceRecognise(glyph, false, ink, background, tolerance);
        // Reading resumes advance - 1 columns past e, so e 12 with advance 3 resumes at 14. A
        // result of -1, or one that does not move past x, ends the loop, which can happen only
        // when advance is at most 0.
        const long long next = e + advance - 1;
        if (next == -1 || next <= x)
            break;
        x = next;
    }
    return text;
}

// Only byte 0xFF is replaced; every other character is copied as it is.
inline std::string Printable(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == static_cast<char>(0xFF) ? std::string("<FF>") : std::string(1, c);
    return out;
}

// Copies the characters one by one and renders them the same way.
inline std::string Printable(const CString& text)
{
    std::string s;
    for (int i = 0; i < text.GetLength(); ++i)
        s += text[i];
    return Printable(s);
}

// Takes the digits in order, skips everything else and saturates, so "1.2x3" gives 123, twelve
// nines give 2147483647, and text without digits gives 0.
inline int ReferenceToInt(const std::string& text)
{
    long long value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            value = std::min<long long>(INT_MAX, value * 10 + (c - '0'));
    return int(value);
}

}  // namespace randominput
