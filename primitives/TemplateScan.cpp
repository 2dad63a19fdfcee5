// The scans behind FindBitmap and FindBitmapFuzzy.
//
// The plain scans are the search as it is defined: every candidate in raster
// order, every needle pixel from the top-left. The fast scans give the same
// answer (a candidate matches exactly when every pixel, or all but `allowance`
// pixels, pass, whatever order they are tested in) but do less work:
// - exact: candidates are first filtered on one or two "pivot" pixels of the
//   needle, chosen because their colours are rare in a sample of the haystack,
//   sixteen candidates at a time with SSE2 where the compiler offers it; the
//   survivors are then tested on the rarest pixels first, then on all pixels.
// - fuzzy: each candidate's failing pixels are counted sixteen at a time
//   (SSE2 only; the portable build runs the plain loop).
#include "primitives/TemplateScan.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "primitives/CxImage.h"

// QUORVIN_SCAN_NO_SIMD builds the portable path alone (to test it on x64).
#if !defined(QUORVIN_SCAN_NO_SIMD) && (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#define QUORVIN_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace {

// A 24-bit image seen in picture order: Row(0) is the top row of the picture.
struct View {
    const BYTE* bits;
    size_t stride;
    int width;
    int height;
    const BYTE* end;  // one past the last pixel byte of the block

    explicit View(const CxImage& image)
        : bits(image.GetBits(0)),
          stride(image.GetEffWidth()),
          width(image.GetWidth()),
          height(image.GetHeight()),
          end(bits + stride * size_t(image.GetHeight()))
    {
    }
    const BYTE* Row(int r) const { return bits + size_t(height - 1 - r) * stride; }
};

inline int AbsDiff(int a, int b)
{
    return a > b ? a - b : b - a;
}

// Blue, then green, then red: the first channel beyond the tolerance decides.
inline bool Near(const BYTE* a, const BYTE* b, int tolerance)
{
    return AbsDiff(a[0], b[0]) <= tolerance && AbsDiff(a[1], b[1]) <= tolerance && AbsDiff(a[2], b[2]) <= tolerance;
}

inline bool SameColor(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

bool Usable(const CxImage& haystack, const CxImage& needle)
{
    return haystack.IsValid() && needle.IsValid() && needle.GetWidth() <= haystack.GetWidth() &&
           needle.GetHeight() <= haystack.GetHeight();
}

// Indexed images compare the colours that GetPixelColor gives, exactly; its
// rows count from the bottom.
bool IndexedCandidateMatches(const CxImage& haystack, const CxImage& needle, int x, int y)
{
    const int hh = haystack.GetHeight();
    const int nw = needle.GetWidth();
    const int nh = needle.GetHeight();
    for (int j = 0; j < nh; ++j)
        for (int i = 0; i < nw; ++i)
            if (!SameColor(haystack.GetPixelColor(x + i, hh - 1 - (y + j)), needle.GetPixelColor(i, nh - 1 - j)))
                return false;
    return true;
}

bool ScanIndexed(const CxImage& haystack, const CxImage& needle, POINT* topLeft)
{
    const int lastX = haystack.GetWidth() - needle.GetWidth();
    const int lastY = haystack.GetHeight() - needle.GetHeight();
    for (int y = 0; y <= lastY; ++y)
        for (int x = 0; x <= lastX; ++x)
            if (IndexedCandidateMatches(haystack, needle, x, y)) {
                topLeft->x = x;
                topLeft->y = y;
                return true;
            }
    return false;
}

// Failing pixels of the candidate at (x, y), counting stops once above limit.
int CountFailures(const View& hay, const View& nee, int x, int y, int tolerance, int limit)
{
    int failures = 0;
    for (int j = 0; j < nee.height; ++j) {
        const BYTE* h = hay.Row(y + j) + size_t(x) * 3;
        const BYTE* n = nee.Row(j);
        for (int i = 0; i < nee.width; ++i, h += 3, n += 3)
            if (!Near(h, n, tolerance) && ++failures > limit)
                return failures;
    }
    return failures;
}

// Index of the lowest set bit of a non-zero value, without compiler builtins.
inline int LowestBit(uint64_t value)
{
    static const int table[64] = {0,  1,  48, 2,  57, 49, 28, 3,  61, 58, 50, 42, 38, 29, 17, 4,
                                  62, 55, 59, 36, 53, 51, 43, 22, 45, 39, 33, 30, 24, 18, 12, 5,
                                  63, 47, 56, 27, 60, 41, 37, 16, 54, 35, 52, 21, 44, 32, 23, 11,
                                  46, 26, 40, 15, 34, 20, 31, 10, 25, 14, 19, 9,  13, 8,  7,  6};
    return table[((value & (0 - value)) * 0x03F79D71B4CB0A89ull) >> 58];
}

inline int PopCount(uint64_t v)
{
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

// Bits 0, 3, 6 ... 45: the first byte of each of sixteen 3-byte pixels.
const uint64_t kPixelStarts = 0x249249249249ull;

// A colour's tolerance range, byte by byte: lo = colour - tolerance,
// saturated at 0, and width = (colour + tolerance, saturated at 255) - lo.
// A byte h lies in the range exactly when (h - lo) mod 256 <= width.
inline void ToleranceRange(const BYTE* colors, size_t count, int tolerance, BYTE* lo, BYTE* width)
{
    for (size_t k = 0; k < count; ++k) {
        const int low = std::max(0, colors[k] - tolerance);
        const int high = std::min(255, colors[k] + tolerance);
        lo[k] = static_cast<BYTE>(low);
        width[k] = static_cast<BYTE>(high - low);
    }
}

#ifdef QUORVIN_SCAN_SSE2
// Tests sixteen consecutive 3-byte pixels at p against per-byte ranges (48
// bytes each). Bit 3k of the result is set when pixel k lies within the
// ranges on all three channels.
inline uint64_t NearMask16(const BYTE* p, const BYTE* lo, const BYTE* width)
{
    uint64_t bytesOk = 0;
    for (int k = 0; k < 3; ++k) {
        const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo + 16 * k));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(width + 16 * k));
        const __m128i offset = _mm_sub_epi8(h, l);  // wraps below lo to large values
        const __m128i inside = _mm_cmpeq_epi8(_mm_max_epu8(offset, w), w);
        bytesOk |= uint64_t(uint32_t(_mm_movemask_epi8(inside))) << (16 * k);
    }
    return bytesOk & (bytesOk >> 1) & (bytesOk >> 2) & kPixelStarts;
}

// One colour's range over sixteen pixels, held in registers across a scan.
struct Range16 {
    __m128i lo[3];
    __m128i width[3];
    Range16(const BYTE* loBytes, const BYTE* widthBytes)
    {
        for (int k = 0; k < 3; ++k) {
            lo[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(loBytes + 16 * k));
            width[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(widthBytes + 16 * k));
        }
    }
};

inline uint64_t NearMask16(const BYTE* p, const Range16& r)
{
    const __m128i h0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i h1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i h2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const uint64_t m0 =
        uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(_mm_sub_epi8(h0, r.lo[0]), r.width[0]), r.width[0])));
    const uint64_t m1 =
        uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(_mm_sub_epi8(h1, r.lo[1]), r.width[1]), r.width[1])));
    const uint64_t m2 =
        uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(_mm_sub_epi8(h2, r.lo[2]), r.width[2]), r.width[2])));
    const uint64_t bytesOk = m0 | (m1 << 16) | (m2 << 32);
    return bytesOk & (bytesOk >> 1) & (bytesOk >> 2) & kPixelStarts;
}
#endif

// A needle pixel used to filter candidates before they are tested in full.
struct Pivot {
    int i;
    int j;
    int hits;          // matches in the haystack sample
    BYTE pattern[48];  // the pixel's colour sixteen times over
    BYTE lo[48];       // and its tolerance range
    BYTE width[48];
};

// Up to 16 needle pixels of mutually distinct colours, ordered by how rarely
// their colour occurs in a sparse sample of the haystack.
std::vector<Pivot> ChoosePivots(const View& hay, const View& nee, int tolerance)
{
    std::vector<Pivot> pivots;
    const int count = nee.width * nee.height;
    const int step = std::max(1, count / 256);
    for (int p = 0; p < count && pivots.size() < 16; p += step) {
        const int i = p % nee.width;
        const int j = p / nee.width;
        const BYTE* color = nee.Row(j) + size_t(i) * 3;
        bool seen = false;
        for (const Pivot& q : pivots)
            if (Near(nee.Row(q.j) + size_t(q.i) * 3, color, tolerance)) {
                seen = true;
                break;
            }
        if (seen)
            continue;
        Pivot pivot;
        pivot.i = i;
        pivot.j = j;
        pivot.hits = 0;
        for (int k = 0; k < 16; ++k)
            std::memcpy(pivot.pattern + 3 * k, color, 3);
        ToleranceRange(pivot.pattern, 48, tolerance, pivot.lo, pivot.width);
        pivots.push_back(pivot);
    }
    if (pivots.size() > 1) {
        const int rowStep = std::max(1, hay.height / 16);
        const int columnStep = std::max(1, hay.width / 16);
        for (int r = rowStep / 2; r < hay.height; r += rowStep) {
            const BYTE* row = hay.Row(r);
            for (int c = columnStep / 2; c < hay.width; c += columnStep)
                for (Pivot& q : pivots)
                    if (Near(row + size_t(c) * 3, q.pattern, tolerance))
                        ++q.hits;
        }
        std::stable_sort(pivots.begin(), pivots.end(), [](const Pivot& a, const Pivot& b) { return a.hits < b.hits; });
    }
    return pivots;
}

bool CandidateMatches(const View& hay, const View& nee, const std::vector<Pivot>& pivots, int x, int y, int tolerance)
{
    for (const Pivot& q : pivots)
        if (!Near(hay.Row(y + q.j) + size_t(x + q.i) * 3, q.pattern, tolerance))
            return false;
    return CountFailures(hay, nee, x, y, tolerance, 0) == 0;
}

bool ScanExact24(const View& hay, const View& nee, int tolerance, POINT* topLeft)
{
    if (tolerance < 0)
        return false;  // no channel can differ by less than nothing
    if (tolerance > 255)
        tolerance = 255;
    const std::vector<Pivot> pivots = ChoosePivots(hay, nee, tolerance);
    const Pivot& a = pivots[0];
    const int lastX = hay.width - nee.width;
    const int lastY = hay.height - nee.height;
#ifdef QUORVIN_SCAN_SSE2
    const Pivot* b = pivots.size() > 1 ? &pivots[1] : nullptr;
    const Range16 rangeA(a.lo, a.width);
    const Range16 rangeB(b ? b->lo : a.lo, b ? b->width : a.width);
#endif
    for (int y = 0; y <= lastY; ++y) {
        const BYTE* rowA = hay.Row(y + a.j) + size_t(a.i) * 3;
        int x = 0;
#ifdef QUORVIN_SCAN_SSE2
        const BYTE* rowB = b ? hay.Row(y + b->j) + size_t(b->i) * 3 : rowA;
        // Blocks of sixteen candidates whose 48-byte loads stay inside the
        // pixel data (rows near the picture's top end the block).
        const ptrdiff_t roomA = (hay.end - rowA - 48) / 3;
        const ptrdiff_t roomB = (hay.end - rowB - 48) / 3;
        const int lastBlock = static_cast<int>(std::min<ptrdiff_t>(lastX - 15, std::min(roomA, roomB)));
        for (; x <= lastBlock; x += 16) {
            uint64_t hits = NearMask16(rowA + size_t(x) * 3, rangeA);
            if (!hits)
                continue;
            if (b)
                hits &= NearMask16(rowB + size_t(x) * 3, rangeB);
            while (hits) {
                const int candidate = x + LowestBit(hits) / 3;
                hits &= hits - 1;
                if (CandidateMatches(hay, nee, pivots, candidate, y, tolerance)) {
                    topLeft->x = candidate;
                    topLeft->y = y;
                    return true;
                }
            }
        }
#endif
        for (; x <= lastX; ++x) {
            if (!Near(rowA + size_t(x) * 3, a.pattern, tolerance))
                continue;
            if (CandidateMatches(hay, nee, pivots, x, y, tolerance)) {
                topLeft->x = x;
                topLeft->y = y;
                return true;
            }
        }
    }
    return false;
}

#ifdef QUORVIN_SCAN_SSE2
// The needle's rows as tolerance ranges, with room for a full 48-byte load
// past their end.
struct NeedleRanges {
    size_t stride;
    std::vector<BYTE> lo;
    std::vector<BYTE> width;
    NeedleRanges(const View& nee, int tolerance)
        : stride((size_t(nee.width) * 3 + 47) / 48 * 48 + 48),
          lo(stride * size_t(nee.height), 0),
          width(stride * size_t(nee.height), 0)
    {
        for (int j = 0; j < nee.height; ++j)
            ToleranceRange(nee.Row(j), size_t(nee.width) * 3, tolerance, &lo[stride * size_t(j)],
                           &width[stride * size_t(j)]);
    }
};

bool ScanFuzzy24(const View& hay, const View& nee, int tolerance, int allowance, POINT* topLeft)
{
    const NeedleRanges ranges(nee, tolerance);
    const int lastX = hay.width - nee.width;
    const int lastY = hay.height - nee.height;
    const int blocks = (nee.width + 15) / 16;
    const int tailPixels = nee.width - 16 * (blocks - 1);
    const uint64_t tailMask = kPixelStarts >> (3 * (16 - tailPixels));
    for (int y = 0; y <= lastY; ++y) {
        // Row(y) lies highest in memory; a 48-byte load from its last block
        // must not pass the end of the pixel data (only the picture's top row
        // can be that close to it).
        const bool loadsFit = hay.Row(y) + size_t(hay.width) * 3 + 45 <= hay.end;
        for (int x = 0; x <= lastX; ++x) {
            int failures = 0;
            if (loadsFit) {
                // Full 16-pixel blocks of every row first, the narrower last
                // blocks after them: most candidates are rejected before the
                // half-empty blocks are reached.
                for (int block = 0; block < blocks && failures <= allowance; ++block) {
                    const size_t offset = size_t(block) * 48;
                    const bool last = block + 1 == blocks;
                    for (int j = 0; j < nee.height && failures <= allowance; ++j) {
                        const BYTE* h = hay.Row(y + j) + size_t(x) * 3 + offset;
                        const size_t row = ranges.stride * size_t(j) + offset;
                        const uint64_t ok = NearMask16(h, &ranges.lo[row], &ranges.width[row]);
                        failures += last ? tailPixels - PopCount(ok & tailMask) : 16 - PopCount(ok);
                    }
                }
            } else {
                failures = CountFailures(hay, nee, x, y, tolerance, allowance);
            }
            if (failures <= allowance) {
                topLeft->x = x;
                topLeft->y = y;
                return true;
            }
        }
    }
    return false;
}
#endif

}  // namespace

int FuzzyAllowance(int needleWidth, int needleHeight, int percent)
{
    const double product = double(needleWidth) * double(needleHeight);
    const double exact = percent / 100.0 * product;
    // Rounding to single precision first is part of the rule: 29 % of 100
    // pixels is 28.999999999999996, which becomes 29.0f and so 29.
    if (exact >= double(INT_MAX) || exact <= double(INT_MIN))
        return exact > 0 ? INT_MAX : INT_MIN;
    const float rounded = static_cast<float>(exact);
    if (rounded >= 2147483648.0f)
        return INT_MAX;
    if (rounded <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(rounded);
}

bool ScanExactPlain(const CxImage& haystack, const CxImage& needle, int tolerance, POINT* topLeft)
{
    if (!Usable(haystack, needle))
        return false;
    if (haystack.IsIndexed() || needle.IsIndexed())
        return ScanIndexed(haystack, needle, topLeft);
    return ScanFuzzyPlain(haystack, needle, tolerance, 0, topLeft);
}

bool ScanFuzzyPlain(const CxImage& haystack, const CxImage& needle, int tolerance, int allowance, POINT* topLeft)
{
    if (!Usable(haystack, needle))
        return false;
    if (haystack.IsIndexed() || needle.IsIndexed())
        return ScanIndexed(haystack, needle, topLeft);
    // A candidate is rejected when its count of failing pixels exceeds the
    // allowance, so a negative allowance accepts exactly what zero accepts.
    allowance = std::max(allowance, 0);
    const View hay(haystack);
    const View nee(needle);
    const int lastX = hay.width - nee.width;
    const int lastY = hay.height - nee.height;
    for (int y = 0; y <= lastY; ++y)
        for (int x = 0; x <= lastX; ++x)
            if (CountFailures(hay, nee, x, y, tolerance, allowance) <= allowance) {
                topLeft->x = x;
                topLeft->y = y;
                return true;
            }
    return false;
}

bool ScanExact(const CxImage& haystack, const CxImage& needle, int tolerance, POINT* topLeft)
{
    if (!Usable(haystack, needle))
        return false;
    if (haystack.IsIndexed() || needle.IsIndexed())
        return ScanIndexed(haystack, needle, topLeft);
    return ScanExact24(View(haystack), View(needle), tolerance, topLeft);
}

bool ScanFuzzy(const CxImage& haystack, const CxImage& needle, int tolerance, int allowance, POINT* topLeft)
{
    if (!Usable(haystack, needle))
        return false;
    if (haystack.IsIndexed() || needle.IsIndexed())
        return ScanIndexed(haystack, needle, topLeft);
    allowance = std::max(allowance, 0);  // see ScanFuzzyPlain
    // No allowed failure is the exact search; a negative tolerance fails every
    // pixel, so only the allowance can accept, which the plain loop settles.
    if (allowance == 0 && tolerance >= 0)
        return ScanExact24(View(haystack), View(needle), tolerance, topLeft);
#ifdef QUORVIN_SCAN_SSE2
    if (tolerance >= 0 && allowance < INT_MAX)
        return ScanFuzzy24(View(haystack), View(needle), std::min(tolerance, 255), allowance, topLeft);
#endif
    return ScanFuzzyPlain(haystack, needle, tolerance, allowance, topLeft);
}
