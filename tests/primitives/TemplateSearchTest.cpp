/*
 * Tests the template searches over bitmaps and windows by painting a haystack with copies of a
 * known needle at chosen places and checking the point each search reports. A found point is the
 * centre of the match: its place plus half the needle's size, rounded down. A search that fails
 * must leave the output point at kUntouched. Most tests loop over case tables under SCOPED_TRACE.
 * The fast scans are checked against the plain loops on random images. The window tests use a
 * fixture whose window carries the test icon's pixels at a known spot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "primitives/Capture.h"
#include "primitives/CxImage.h"
#include "primitives/ResourceBitmap.h"
#include "primitives/TemplateScan.h"
#include "primitives/TemplateSearch.h"
#include "tests/primitives/TestResources.h"
#include "tests/primitives/TestWindow.h"
#include "tests/primitives/WindowSnapshotTest.h"
#include "tests/primitives/ToleranceScope.h"

namespace {

// Owns a bitmap for one test.
class Bitmap {
public:
    // Takes ownership of the handle; copying is deleted, so exactly one destructor frees each
    // bitmap.
    explicit Bitmap(HBITMAP h) : h_(h) {}
    ~Bitmap()
    {
        // MakeDib32 can return a null handle, and there is then nothing to free.
        if (h_)
            DeleteObject(h_);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    // Converts implicitly, so a Bitmap can be passed straight to the search functions and to Case
    // fields of type HBITMAP.
    operator HBITMAP() const { return h_; }

private:
    HBITMAP h_;
};

// The needle used by most cases: distinct colours, none near the page.
COLORREF NeedlePixel(int x, int y)
{
    // Red runs upward from 40 and green downward from 250, so neighbouring pixels differ and no
    // pixel equals kPage. For example, (4, 3) gives (76, 229, 12).
    return RGB(40 + 9 * x, 250 - 7 * y, (x * y) & 0x3F);
}

// Page colour behind every needle copy; NeedlePixel never produces it.
const COLORREF kPage = RGB(200, 180, 160);

// A page of kPage with copies of the needle pattern (w x h) at the given places.
testwin::PixelFunction PageWith(std::vector<POINT> places, int w, int h, testwin::PixelFunction needle = NeedlePixel)
{
    // Captures by value, so the returned function stays valid after the caller's vector is gone.
    // Where copies overlap, the place listed first paints the pixel.
    return [=](int x, int y) {
        for (const POINT& p : places)
            if (x >= p.x && x < p.x + w && y >= p.y && y < p.y + h)
                return needle(x - p.x, y - p.y);
        return kPage;
    };
}

// Turns a point into text, so a failed EXPECT_EQ prints both coordinates at once.
std::string Pt(POINT p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Negative, so no search over a real image can report it; seeing it afterwards proves the point
// was not written.
const POINT kUntouched = {-777, -888};

}  // namespace

TEST(TemplateSearch, CentreOfTheFirstMatch)
{
    struct Case {
        const char* what;
        int hw, hh, nw, nh;
        std::vector<POINT> places;
        POINT expected;
    };
    // Each expected value is place plus size / 2. For example, a 5 x 5 needle at (10, 20) gives
    // (12, 22), and a 7 x 6 needle at (53, 44) gives (56, 47). The tie cases show the scan runs
    // row by row from the top and left to right within a row.
    const Case cases[] = {
        {"5 x 5 at (10, 20)", 60, 50, 5, 5, {{10, 20}}, {12, 22}},
        {"4 x 4 at (10, 20)", 60, 50, 4, 4, {{10, 20}}, {12, 22}},
        {"23 x 23 at (0, 0)", 60, 50, 23, 23, {{0, 0}}, {11, 11}},
        {"same size as the haystack", 23, 17, 23, 17, {{0, 0}}, {11, 8}},
        {"bottom-right corner", 60, 50, 7, 6, {{53, 44}}, {56, 47}},
        {"two matches: the upper wins", 60, 50, 5, 5, {{40, 5}, {5, 10}}, {42, 7}},
        {"same row: the left wins", 60, 50, 5, 5, {{30, 7}, {8, 7}}, {10, 9}},
        {"overlapping rows: the upper wins", 60, 50, 5, 5, {{20, 12}, {2, 14}}, {22, 14}},
        {"1 x 1 needle", 60, 50, 1, 1, {{17, 3}}, {17, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap hay(testwin::MakeDib32(c.hw, c.hh, PageWith(c.places, c.nw, c.nh)));
        Bitmap needle(testwin::MakeDib32(c.nw, c.nh, NeedlePixel));
        // Each search gets its own sentinel, so a search that wrote nothing cannot pass on another
        // search's result.
        POINT exact = kUntouched, fuzzy = kUntouched, fuzzy15 = kUntouched;
        EXPECT_TRUE(FindBitmap(hay, needle, &exact));
        EXPECT_EQ(Pt(c.expected), Pt(exact));
        // With a 0 % allowance the fuzzy search must behave exactly like the exact one.
        EXPECT_TRUE(FindBitmapFuzzy(hay, needle, &fuzzy, 0));
        EXPECT_EQ(Pt(c.expected), Pt(fuzzy)) << "fuzzy with 0 %";
        // With an allowance an earlier, shifted position may pass; never a later one.
        EXPECT_TRUE(FindBitmapFuzzy(hay, needle, &fuzzy15, 15));
        // Accepts any position at or before the true one in row-major order, since a shifted copy
        // may fail few enough pixels to fit under 15 %.
        EXPECT_TRUE(fuzzy15.y < c.expected.y || (fuzzy15.y == c.expected.y && fuzzy15.x <= c.expected.x))
            << "fuzzy with 15 % found " << Pt(fuzzy15);
    }
}

TEST(TemplateSearch, NoMatchLeavesThePointAlone)
{
    struct Case {
        const char* what;
        int hw, hh, nw, nh;
        std::vector<POINT> places;
    };
    // A needle larger than the haystack, or one cut off by an edge, has no full position to match.
    // For example, 5 columns from x = 57 would need x = 61 in a 60-wide haystack.
    const Case cases[] = {
        {"needle one pixel wider", 10, 10, 11, 10, {}},
        {"needle one pixel taller", 10, 10, 10, 11, {}},
        {"needle absent", 60, 50, 5, 5, {}},
        {"needle cut by the right edge", 60, 50, 5, 5, {{57, 10}}},
        {"needle cut by the bottom edge", 60, 50, 5, 5, {{10, 47}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap hay(testwin::MakeDib32(c.hw, c.hh, PageWith(c.places, c.nw, c.nh)));
        Bitmap needle(testwin::MakeDib32(c.nw, c.nh, NeedlePixel));
        POINT p = kUntouched;
        EXPECT_FALSE(FindBitmap(hay, needle, &p));
        EXPECT_FALSE(FindBitmapFuzzy(hay, needle, &p, 0));
        EXPECT_EQ(Pt(kUntouched), Pt(p));
    }
    POINT p = kUntouched;
    Bitmap needle(testwin::MakeDib32(3, 3, NeedlePixel));
    // A null haystack or a null needle fails without touching the point.
    EXPECT_FALSE(FindBitmap(nullptr, needle, &p));
    EXPECT_FALSE(FindBitmap(needle, nullptr, &p));
    EXPECT_EQ(Pt(kUntouched), Pt(p));
}

TEST(TemplateSearch, PerChannelTolerance)
{
    // One pixel of the copy in the haystack is off by `delta` in one channel.
    // Channels: 0 red, 1 green, 2 blue.
    struct Case {
        int tolerance;
        int channel;
        int delta;
        bool found;
        POINT expected;
    };
    // Needle centre: at (13, 9) plus (6 / 2, 5 / 2).
    const POINT centre = {16, 11};
    // At (0, 0) the centre is (3, 2). With a tolerance of 255 every channel difference passes, so
    // the very first candidate wins.
    const POINT first = {3, 2};  // with 255 every position matches
    const Case cases[] = {
        {25, 0, 25, true, centre},      {25, 1, 25, true, centre},       {25, 2, 25, true, centre},
        {25, 0, 26, false, kUntouched}, {25, 1, 26, false, kUntouched},  {25, 2, 26, false, kUntouched},
        {25, 0, -25, true, centre},     {25, 1, -26, false, kUntouched}, {0, 0, 0, true, centre},
        {0, 0, 1, false, kUntouched},   {0, 1, -1, false, kUntouched},   {-1, 0, 0, false, kUntouched},
        {-25, 0, 0, false, kUntouched}, {255, 0, 100, true, first},      {1000, 1, 20, true, first},
    };
    const POINT at = {13, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tolerance " << c.tolerance << ", channel " << c.channel << ", delta "
                                        << c.delta);
        auto shifted = [&](int x, int y) {
            // Draws the needle once at `at`, then changes a single pixel inside it by `delta` in
            // one channel.
            COLORREF color = PageWith({at}, 6, 5)(x, y);
            if (x == at.x + 4 && y == at.y + 3) {  // an inner pixel
                int rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
                rgb[c.channel] += c.delta;
                color = RGB(rgb[0], rgb[1], rgb[2]);
            }
            return color;
        };
        // NeedlePixel(4, 3) = (76, 229, 12): the deltas keep every channel in 0..255.
        Bitmap hay(testwin::MakeDib32(40, 30, shifted));
        Bitmap needle(testwin::MakeDib32(6, 5, NeedlePixel));
        // The scope sets the global colour tolerance for this case only. The final check after the
        // loop shows every scope put it back to 25.
        ToleranceScope tolerance(c.tolerance);
        POINT p = kUntouched;
        // Tolerance is inclusive: a difference of 25 passes at 25 and 26 fails, in either
        // direction. A negative tolerance rejects even identical pixels.
        EXPECT_EQ(c.found, FindBitmap(hay, needle, &p));
        EXPECT_EQ(c.found, FindBitmapFuzzy(hay, needle, &p, 0)) << "fuzzy with 0 %";
        EXPECT_EQ(Pt(c.expected), Pt(p));
    }
    EXPECT_EQ(25, colorTolerance);
}

TEST(TemplateSearch, FuzzyAllowanceArithmetic)
{
    struct Case {
        int w, h, percent, allowance;
    };
    for (const Case c :
         {Case{23, 23, 15, 79}, Case{10, 10, 29, 29}, Case{10, 10, 0, 0}, Case{33, 28, 15, 138}, Case{10, 10, 100, 100},
          Case{10, 10, 57, 57}, Case{3, 3, 10, 0}, Case{10, 10, -5, -5}, Case{1, 1, 1000, 10}}) {
        // The allowance is a percentage of the needle's pixels, truncated. For example, 529 * 15 %
        // = 79.35 gives 79, and 9 * 10 % = 0.9 gives 0. Negative and over-100 % percentages are
        // not clamped: 1000 % of one pixel gives 10.
        EXPECT_EQ(c.allowance, FuzzyAllowance(c.w, c.h, c.percent)) << c.percent << " % of " << c.w << " x " << c.h;
    }
    // The single-precision step matters: double arithmetic alone gives 28.
    EXPECT_EQ(28, static_cast<int>(29 / 100.0 * 100.0));
}

TEST(TemplateSearch, FuzzyCountsFailuresOverTheWholeNeedle)
{
    // The copy in the haystack has `failing` pixels spoilt, spread over
    // several rows (never more than 5 in one row).
    struct Case {
        int size;
        int percent;
        int failing;
        bool found;
    };
    const Case cases[] = {
        {23, 15, 79, true}, {23, 15, 80, false}, {23, 15, 0, true},
        {23, 15, 40, true}, {10, 29, 29, true},  {10, 29, 30, false},  // 29 % of 100 allows 29
        {10, 0, 1, false},  {10, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " x " << c.size << ", " << c.percent << " %, " << c.failing
                                        << " failing");
        const POINT at = {7, 11};
        auto spoilt = [&](int x, int y) {
            const int i = x - at.x, j = y - at.y;
            if (i >= 0 && j >= 0 && i < c.size && j < c.size) {
                // Spoil pixels column-major in steps, so that they spread over rows.
                const int k = (i * c.size + j);
                // The divisor falls back to 1 when nothing is spoilt, avoiding a division by zero.
                // The failing count then also switches spoiling off.
                const int step = c.size * c.size / (c.failing ? c.failing : 1);
                if (c.failing && k % step == 0 && k / step < c.failing)
                    return RGB(0, 0, 255);
                return NeedlePixel(i, j);
            }
            return kPage;
        };
        Bitmap hay(testwin::MakeDib32(50, 60, spoilt));
        Bitmap needle(testwin::MakeDib32(c.size, c.size, NeedlePixel));
        POINT p = kUntouched;
        EXPECT_EQ(c.found, FindBitmapFuzzy(hay, needle, &p, c.percent));
        if (c.failing == 0) {
            // A 100 % allowance accepts any candidate, so the result is the centre of position (0,
            // 0): (size / 2, size / 2).
            POINT everything = kUntouched;  // 100 % accepts the very first candidate
            EXPECT_TRUE(FindBitmapFuzzy(hay, needle, &everything, 100));
            EXPECT_EQ(Pt(POINT{c.size / 2, c.size / 2}), Pt(everything));
        }
        EXPECT_EQ(Pt(c.found ? POINT{at.x + c.size / 2, at.y + c.size / 2} : kUntouched), Pt(p));
        POINT q = kUntouched;
        // Any single spoilt pixel makes the exact search fail.
        EXPECT_EQ(c.failing == 0, FindBitmap(hay, needle, &q)) << "the exact search";
    }
}

TEST(TemplateSearch, IndexedImagesCompareExactColours)
{
    // 8-bit bitmaps become indexed images: colours must be equal, the
    // tolerance and the fuzzy allowance do not apply.
    auto make8 = [](int w, int h, const std::function<BYTE(int, int)>& index) {
        std::vector<COLORREF> palette;
        for (int i = 0; i < 256; ++i)
            palette.push_back(RGB(255 - i, i / 2, i));
        void* bits = nullptr;
        // A negative height makes the DIB top-down, so row y of the bits is picture row y.
        HBITMAP bitmap = testdib::Make(w, -h, 8, &bits, palette);  // top-down
        // 8-bit rows are padded, so each row starts at a multiple of the stride rather than of w.
        const size_t stride = testdib::Stride(w, 8);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<BYTE*>(bits)[size_t(y) * stride + size_t(x)] = index(x, y);
        return bitmap;
    };
    auto pageIndex = [](int x, int y) -> BYTE {
        // The needle's indices (100 + x + 4y) sit at (9, 4) to (12, 6), so the expected centre is
        // (9 + 2, 4 + 1) = (11, 5). Everything else uses index 7.
        if (x >= 9 && x < 13 && y >= 4 && y < 7)
            return BYTE(100 + (x - 9) + 4 * (y - 4));
        return 7;
    };
    Bitmap hay(make8(30, 20, pageIndex));
    Bitmap needle8(make8(4, 3, [](int x, int y) { return BYTE(100 + x + 4 * y); }));
    // The same colours as a 32-bit needle.
    Bitmap needle32(testwin::MakeDib32(4, 3, [](int x, int y) {
        const int i = 100 + x + 4 * y;
        return RGB(255 - i, i / 2, i);
    }));
    // One pixel one step off in blue: within any tolerance, but not equal.
    Bitmap nearly(testwin::MakeDib32(4, 3, [](int x, int y) {
        const int i = 100 + x + 4 * y;
        return RGB(255 - i, i / 2, (x == 1 && y == 1) ? i + 1 : i);
    }));
    struct Case {
        const char* what;
        HBITMAP needle;
        int percent;
        bool found;
    };
    const Case cases[] = {
        {"8-bit needle", needle8, -1, true},
        {"32-bit needle", needle32, -1, true},
        {"one step off", nearly, -1, false},
        {"one step off, fuzzy 50 %", nearly, 50, false},
        {"8-bit needle, fuzzy 50 %", needle8, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        POINT p = kUntouched;
        const bool found =
            c.percent < 0 ? FindBitmap(hay, c.needle, &p) : FindBitmapFuzzy(hay, c.needle, &p, c.percent);
        EXPECT_EQ(c.found, found);
        EXPECT_EQ(Pt(c.found ? POINT{11, 5} : kUntouched), Pt(p));
    }
    // A 24-bit haystack with an indexed needle takes the same exact path.
    Bitmap hay32(testwin::MakeDib32(30, 20, [&](int x, int y) {
        const int i = pageIndex(x, y);
        return RGB(255 - i, i / 2, i);
    }));
    POINT p = kUntouched;
    EXPECT_TRUE(FindBitmap(hay32, needle8, &p));
    EXPECT_EQ(Pt(POINT{11, 5}), Pt(p));
}

namespace {

// Fills a 24-bit image from a function in picture coordinates (y downwards).
void Fill(CxImage& image, int w, int h, const std::function<COLORREF(int, int)>& f)
{
    // The image is 24 bits per pixel; each row is padded up to a multiple of four bytes.
    image.Create(DWORD(w), DWORD(h), 24);
    // Filling the padding with non-zero bytes means a scan that wrongly reads padding as pixels
    // sees junk instead of zeros.
    std::memset(image.GetBits(0), 0xA5, image.GetHeader().biSizeImage);  // padding noise
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixelColor(x, h - 1 - y, f(x, y));
}

}  // namespace

TEST(TemplateSearch, FastScansAgreeWithThePlainLoops)
{
    // Few colours close together make many partial matches; sizes cross the
    // 16-pixel blocks and put candidates against the end of the pixel data.
    std::mt19937 random(12345);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    int found = 0, compared = 0;
    for (int round = 0; round < 1500; ++round) {
        const int hw = 1 + pick(70), hh = 1 + pick(24);
        // Keeps the needle no larger than the haystack in each direction, so ox and oy below are
        // always in range.
        const int nw = 1 + pick(std::min(hw, 24)), nh = 1 + pick(std::min(hh, 6));
        const int levels = 2 + pick(3);
        std::vector<COLORREF> palette;
        for (int i = 0; i < levels; ++i)
            palette.push_back(RGB(pick(256), 100 + pick(40), pick(256)));
        std::vector<COLORREF> hayPixels(size_t(hw) * hh);
        for (COLORREF& c : hayPixels)
            c = palette[size_t(pick(levels))];
        CxImage hay, needle;
        Fill(hay, hw, hh, [&](int x, int y) { return hayPixels[size_t(y) * hw + x]; });
        // Usually a piece of the haystack itself, sometimes with a few changes.
        const int ox = pick(hw - nw + 1), oy = pick(hh - nh + 1);
        // One round in three may change up to three needle pixels. Such rounds mostly test the
        // fuzzy path and rejections.
        const int changes = pick(3) == 0 ? pick(4) : 0;
        std::vector<COLORREF> needlePixels(size_t(nw) * nh);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                needlePixels[size_t(y) * nw + x] = hayPixels[size_t(oy + y) * hw + ox + x];
        for (int k = 0; k < changes; ++k)
            needlePixels[size_t(pick(nw * nh))] = RGB(pick(256), pick(256), pick(256));
        Fill(needle, nw, nh, [&](int x, int y) { return needlePixels[size_t(y) * nw + x]; });

        // Includes a negative tolerance and one above 255, to check that both scans treat
        // out-of-range tolerances the same way.
        const int tolerances[] = {0, 3, 25, 60, -1, 300};
        const int tolerance = tolerances[pick(6)];
        // One round in four uses a negative allowance from -1 to -3. Otherwise the allowance runs
        // up to about a third of the needle's pixels.
        const int allowance = pick(4) == 0 ? -1 - pick(3) : pick(nw * nh / 3 + 2);
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << hw << "x" << hh << " haystack, " << nw << "x"
                                        << nh << " needle, tolerance " << tolerance << ", allowance " << allowance);
        POINT plain = kUntouched, fast = kUntouched;
        const bool plainFound = ScanExactPlain(hay, needle, tolerance, &plain);
        // ASSERT stops at the first disagreement, so one bad round does not flood the output with
        // traces.
        ASSERT_EQ(plainFound, ScanExact(hay, needle, tolerance, &fast)) << "exact";
        ASSERT_EQ(Pt(plain), Pt(fast)) << "exact";
        plain = fast = kUntouched;
        const bool plainFuzzy = ScanFuzzyPlain(hay, needle, tolerance, allowance, &plain);
        ASSERT_EQ(plainFuzzy, ScanFuzzy(hay, needle, tolerance, allowance, &fast)) << "fuzzy";
        ASSERT_EQ(Pt(plain), Pt(fast)) << "fuzzy";
        found += plainFound + plainFuzzy;
        compared += 2;
    }
    // The cases must exercise both answers, or they prove little.
    EXPECT_GT(found, compared / 5);
    EXPECT_LT(found, compared * 9 / 10);
}

TEST(TemplateSearch, ResourceNeedleInABitmap)
{
    auto icon = [](int x, int y) { return RGB(250 - 10 * x, 30 + 20 * y, 77); };
    // Paints the same formula as the 10 x 10 test icon at (30, 40); the expected centre is (35,
    // 45).
    Bitmap hay(testwin::MakeDib32(80, 60, PageWith({{30, 40}}, 10, 10, icon)));
    POINT p = kUntouched;
    EXPECT_TRUE(FindResourceBitmapInBitmap(hay, IDB_TEST_ICON, &p));
    EXPECT_EQ(Pt(POINT{35, 45}), Pt(p));
    p = kUntouched;
    // A resource id that does not exist fails, and so does an existing bitmap that is absent from
    // the haystack.
    EXPECT_FALSE(FindResourceBitmapInBitmap(hay, IDB_TEST_MISSING, &p));
    EXPECT_FALSE(FindResourceBitmapInBitmap(hay, IDB_TEST_PATTERN, &p));
    EXPECT_EQ(Pt(kUntouched), Pt(p));
}

namespace {

// Same formula as IDB_TEST_ICON's pixels, so the fixture's window contains an exact copy of that
// resource.
auto IconPixel = [](int x, int y) { return RGB(250 - 10 * x, 30 + 20 * y, 77); };

// A 260 x 200 window at (200, 150) with the test icon at window pixel (130, 90).
class WindowSearchTest : public WindowSnapshotTest {
protected:
    WindowSearchTest() : WindowSnapshotTest(window) {}
    // Window-coordinate pixel (130, 90) holds the icon's top-left corner; the icon covers 130..139
    // by 90..99.
    testwin::TestWindow window{200, 150, 260, 200, PageWith({{130, 90}}, 10, 10, IconPixel)};
};

}  // namespace

TEST_F(WindowSearchTest, ResultsAreInWindowCoordinates)
{
    Bitmap needle(LoadResourceBitmap(IDB_TEST_ICON));
    // Window coordinates that enclose the whole icon. Results come back in window coordinates too,
    // not relative to this area.
    const RECT area = {100, 50, 199, 149};
    struct Case {
        const char* what;
        std::function<bool(POINT*)> search;
    };
    // 5 % of the icon's 100 pixels: a copy shifted by one row or column fails
    // ten pixels against the page and is rejected.
    const Case cases[] = {
        {"FindBitmapInWindow",
         [&](POINT* p) { return FindBitmapInWindow(window.hwnd(), needle, p, area, false, false); }},
        {"FindBitmapFuzzyInWindow",
         [&](POINT* p) { return FindBitmapFuzzyInWindow(window.hwnd(), needle, p, area, false, false, 5); }},
        {"FindResourceBitmapInWindow",
         [&](POINT* p) { return FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, p, area, false, false); }},
        {"FindResourceBitmapFuzzyInWindow",
         [&](POINT* p) {
             return FindResourceBitmapFuzzyInWindow(window.hwnd(), IDB_TEST_ICON, p, area, false, false, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        POINT p = kUntouched;
        EXPECT_TRUE(c.search(&p));
        EXPECT_EQ(Pt(POINT{135, 95}), Pt(p));
    }
    // An area that leaves part of the icon out finds nothing.
    POINT p = kUntouched;
    // A right edge of 138 leaves icon column 139 outside the area, so no full copy lies within it.
    EXPECT_FALSE(FindBitmapInWindow(window.hwnd(), needle, &p, RECT{100, 50, 138, 149}, false, false));
    EXPECT_FALSE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_MISSING, &p, area, false, false));
    EXPECT_EQ(Pt(kUntouched), Pt(p));
    // An area reaching beyond the snapshot still finds what lies inside it.
    EXPECT_TRUE(FindBitmapInWindow(window.hwnd(), needle, &p, RECT{120, 80, 400, 300}, false, false));
    EXPECT_EQ(Pt(POINT{135, 95}), Pt(p));
}

TEST_F(WindowSearchTest, WithoutSnapshotNothingIsFound)
{
    // Removes the fixture's snapshot. The search must then fail rather than capture the window
    // again.
    DeleteObject(windowSnapshot);
    windowSnapshot = nullptr;
    POINT p = kUntouched;
    EXPECT_FALSE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, RECT{100, 50, 199, 149}, false, false));
    EXPECT_EQ(Pt(kUntouched), Pt(p));
}

TEST_F(WindowSearchTest, DebugFramesAreDrawnOnTheWindow)
{
    POINT p = kUntouched;
    const RECT area = {100, 50, 199, 149};
    // The last two arguments switch on the debug drawing: a green frame at the search area and a
    // red one at the match.
    EXPECT_TRUE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, area, true, true));
    const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0);
    struct Case {
        int x, y;
        COLORREF color;
    };
    // Window (200, 150) on the screen; the red mark is (130, 90) to (140, 100).
    const Case cases[] = {
        {100, 50, green}, {199, 50, green}, {199, 149, green}, {100, 149, green}, {130, 90, red},
        {140, 90, red},   {140, 100, red},  {130, 100, red},   {135, 90, red},
    };
    // Drawing reaches the screen asynchronously, so this waits for one red corner before reading
    // any pixels.
    ASSERT_TRUE(testwin::PumpUntil([] { return testwin::ScreenPixel(200 + 130, 150 + 100) == RGB(255, 0, 0); }));
    for (const Case& c : cases)
        EXPECT_EQ(c.color, testwin::ScreenPixel(200 + c.x, 150 + c.y)) << "window pixel " << c.x << "," << c.y;
    // The centre of the mark still shows the icon, so the red mark is only an outline.
    EXPECT_EQ(IconPixel(5, 5), testwin::ScreenPixel(200 + 135, 150 + 95)) << "inside the mark";
}
