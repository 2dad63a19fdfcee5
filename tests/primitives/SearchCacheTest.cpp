// The searches of one reading share one converted copy of the snapshot and the
// converted needles: their answers must be exactly those of single searches,
// and a snapshot replaced in the reading, or outside it, must be the one
// searched.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "primitives/Capture.h"
#include "primitives/CxImage.h"
#include "primitives/ResourceBitmap.h"
#include "primitives/SearchCache.h"
#include "primitives/TemplateSearch.h"
#include "tests/common/RandomCases.h"
#include "tests/primitives/TestResources.h"
#include "tests/primitives/TestWindow.h"
#include "tests/primitives/WindowSnapshotTest.h"

namespace {

using random_cases::Uniform;

// Output points are preset to this, so a test can tell whether a search wrote its point.
const POINT kUntouched = {-777, -777};

// The icon as the page paints it: red falls from 250 to 160 across x 0 to 9, and green rises from
// 30 to 210 down y.
COLORREF IconPixel(int x, int y)
{
    return RGB(250 - 10 * x, 30 + 20 * y, 77);
}

// Across the 40 x 30 pattern, red reaches 234 and green reaches 232, so both stay within a byte.
COLORREF PatternPixel(int x, int y)
{
    return RGB(6 * x, 8 * y, 200);
}

// A 400 x 300 page: a soft gradient, the test icon at `icons`, near copies of
// it (a few pixels off, for the fuzzy searches) at `nearIcons`, and the test
// pattern at (250, 180).
testwin::PixelFunction Page(std::vector<POINT> icons, std::vector<POINT> nearIcons)
{
    // Icons are checked first, then near copies, then the pattern, so an earlier kind wins where
    // they overlap. A near copy replaces the 25 pixels whose offset sum is a multiple of 4 with
    // pure blue.
    return [=](int x, int y) {
        for (const POINT& p : icons)
            if (x >= p.x && x < p.x + 10 && y >= p.y && y < p.y + 10)
                return IconPixel(x - p.x, y - p.y);
        for (const POINT& p : nearIcons)
            if (x >= p.x && x < p.x + 10 && y >= p.y && y < p.y + 10)
                return (x - p.x + y - p.y) % 4 == 0 ? RGB(0, 0, 255) : IconPixel(x - p.x, y - p.y);
        if (x >= 250 && x < 290 && y >= 180 && y < 210)
            return PatternPixel(x - 250, y - 180);
        return RGB(180 + x / 20, 170 + y / 20, 150);
    };
}

// Points are compared as text, so a mismatch shows both coordinates.
std::string Pt(POINT p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

struct SearchCase {
    RECT area;
    WORD id;
    int percent;  // < 0: the exact search
    int tolerance;
    bool bitmapNeedle;  // the needle as a bitmap handle rather than a resource id
};

struct Answer {
    bool found;
    POINT at;
};

// colorTolerance is global, so it is set for this call only and restored afterwards. That keeps
// one case's tolerance out of the next case and later tests. A bitmap needle is deleted only when
// a handle was obtained.
Answer RunSearch(HWND window, const SearchCase& c)
{
    const int saved = colorTolerance;
    colorTolerance = c.tolerance;
    Answer a{false, kUntouched};
    if (c.bitmapNeedle) {
        HBITMAP needle = LoadResourceBitmap(c.id);
        a.found = c.percent < 0 ? FindBitmapInWindow(window, needle, &a.at, c.area, false, false)
                                : FindBitmapFuzzyInWindow(window, needle, &a.at, c.area, false, false, c.percent);
        if (needle)
            DeleteObject(needle);
    } else {
        a.found = c.percent < 0 ? FindResourceBitmapInWindow(window, c.id, &a.at, c.area, false, false)
                                : FindResourceBitmapFuzzyInWindow(window, c.id, &a.at, c.area, false, false, c.percent);
    }
    colorTolerance = saved;
    return a;
}

class SearchCacheTest : public WindowSnapshotTest {
protected:
    SearchCacheTest() : WindowSnapshotTest(window) {}
    // The page holds seven icons and three near copies.
    testwin::TestWindow window{200, 150, 400, 300,
                               Page({{30, 40}, {300, 260}, {120, 120}, {350, 20}, {180, 240}, {20, 150}, {330, 120}},
                                    {{200, 60}, {60, 220}, {240, 140}})};
};

TEST_F(SearchCacheTest, ReadingSearchesAnswerAsSingleSearches)
{
    // The seed, passed to Replay in each trace, lets a failing case be rerun.
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed);
    const WORD ids[] = {IDB_TEST_ICON, IDB_TEST_ICON, IDB_TEST_ICON, IDB_TEST_PATTERN, IDB_TEST_MISSING};
    const int percents[] = {-1, -1, 0, 5, 15, 30};
    const int tolerances[] = {0, 10, 25};
    std::vector<SearchCase> cases;
    for (int i = 0; i < 400; ++i) {
        SearchCase c;
        // Areas inside, across the edges of and beyond the 401 x 301 snapshot,
        // some without a pixel.
        c.area.left = Uniform(rng, -40, 420);
        c.area.top = Uniform(rng, -40, 320);
        // right and bottom may be up to 3 short of left and top, giving areas with no pixel at
        // all.
        c.area.right = c.area.left + Uniform(rng, -3, 260);
        c.area.bottom = c.area.top + Uniform(rng, -3, 200);
        c.id = ids[Uniform(rng, 0, 4)];
        c.percent = percents[Uniform(rng, 0, 5)];
        c.tolerance = tolerances[Uniform(rng, 0, 2)];
        // One case in four passes a bitmap handle instead of a resource id.
        c.bitmapNeedle = Uniform(rng, 0, 3) == 0;
        cases.push_back(c);
    }
    std::vector<Answer> single;
    // The reference answers come from the same searches run outside any reading.
    for (const SearchCase& c : cases)
        single.push_back(RunSearch(window.hwnd(), c));

    int found = 0;
    {
        // Every search inside this scope shares one reading; each answer must equal its
        // single-search counterpart.
        const SearchCacheScope reading;
        for (size_t i = 0; i < cases.size(); ++i) {
            const SearchCase& c = cases[i];
            SCOPED_TRACE(random_cases::Replay(seed, int(i)) + ": area (" + std::to_string(c.area.left) + ", " +
                         std::to_string(c.area.top) + ")-(" + std::to_string(c.area.right) + ", " +
                         std::to_string(c.area.bottom) + ") id " + std::to_string(c.id) + " percent " +
                         std::to_string(c.percent) + " tolerance " + std::to_string(c.tolerance) +
                         (c.bitmapNeedle ? " bitmap needle" : " resource needle"));
            const Answer a = RunSearch(window.hwnd(), c);
            EXPECT_EQ(single[i].found, a.found);
            EXPECT_EQ(Pt(single[i].at), Pt(a.at));
            found += a.found;
        }
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(found, 60);
    // 60 to 340 of the 400 cases must succeed.
    EXPECT_LT(found, 340);
}

// The first differing byte of two converted images; empty when the same.
std::string Difference(const CxImage& expected, const CxImage& actual)
{
    if (expected.GetWidth() != actual.GetWidth() || expected.GetHeight() != actual.GetHeight() ||
        expected.GetBpp() != actual.GetBpp())
        return "size or depth differs";
    // Three bytes are counted per pixel, so any padding at the end of a row is not compared.
    const size_t rowBytes = 3 * size_t(expected.GetWidth());
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            if (expected.GetBits(DWORD(y))[i] != actual.GetBits(DWORD(y))[i])
                return "buffer row " + std::to_string(y) + " byte " + std::to_string(i) + ": expected " +
                       std::to_string(expected.GetBits(DWORD(y))[i]) + ", actual " +
                       std::to_string(actual.GetBits(DWORD(y))[i]);
    return "";
}

TEST_F(SearchCacheTest, CutsAreTheCropsConverted)
{
    const std::uint32_t seed = random_cases::Seed();
    std::mt19937 rng(seed);
    const SearchCacheScope reading;
    for (int i = 0; i < 300; ++i) {
        // Few sizes, so that most cuts reuse the image of an earlier one.
        const int width = 8 * Uniform(rng, 0, 6) + Uniform(rng, -1, 1);
        const int height = 6 * Uniform(rng, 0, 6) + Uniform(rng, -1, 1);
        const RECT area = {Uniform(rng, -50, 420), Uniform(rng, -50, 320), 0, 0};
        const RECT full = {area.left, area.top, area.left + width - 1, area.top + height - 1};
        SCOPED_TRACE(random_cases::Replay(seed, i) + ": area (" + std::to_string(full.left) + ", " +
                     std::to_string(full.top) + ")-(" + std::to_string(full.right) + ", " +
                     std::to_string(full.bottom) + ")");
        HBITMAP crop = nullptr;
        // The expected image is the plain crop converted. Inside a reading, the cut must be
        // served, and it must exist exactly when that conversion succeeded.
        CropBitmap(windowSnapshot, full, &crop);
        CxImage expected;
        const bool converted = expected.CreateFromHBITMAP(crop);
        if (crop)
            DeleteObject(crop);
        bool served = false;
        const CxImage* cut = CutSnapshotPixels(full, &served);
        ASSERT_TRUE(served);
        ASSERT_EQ(converted, cut != nullptr);
        if (cut) {
            EXPECT_EQ("", Difference(expected, *cut));
        }
    }
}

TEST_F(SearchCacheTest, ResourceNeedlesInABitmapAnswerAsSingleSearches)
{
    // A 120 x 90 hay holds one icon at (70, 50) and a near copy at (20, 10), so of these ids only
    // the icon is found.
    HBITMAP hay = testwin::MakeDisplayBitmap(120, 90, Page({{70, 50}}, {{20, 10}}));
    ASSERT_NE(nullptr, hay);
    // The icon comes again last, after scopes for the other ids have opened and closed.
    for (WORD id : {IDB_TEST_ICON, IDB_TEST_PATTERN, IDB_TEST_MISSING, IDB_TEST_ICON}) {
        SCOPED_TRACE("resource " + std::to_string(id));
        POINT single = kUntouched;
        const bool singleFound = FindResourceBitmapInBitmap(hay, id, &single);
        // The scope opens after the single search, so each id is searched once outside a reading
        // and once inside one.
        const SearchCacheScope reading;
        POINT p = kUntouched;
        EXPECT_EQ(singleFound, FindResourceBitmapInBitmap(hay, id, &p));
        EXPECT_EQ(Pt(single), Pt(p));
        EXPECT_EQ(id == IDB_TEST_ICON, singleFound);
    }
    DeleteObject(hay);
}

TEST_F(SearchCacheTest, OutsideAReadingNothingIsServed)
{
    // The flags start true, so the test shows that each call cleared them.
    bool served = true;
    EXPECT_EQ(nullptr, CutSnapshotPixels(RECT{0, 0, 9, 9}, &served));
    EXPECT_FALSE(served);
    bool known = true;
    EXPECT_EQ(nullptr, CachedResourceNeedle(IDB_TEST_ICON, &known));
    EXPECT_FALSE(known);
}

TEST_F(SearchCacheTest, ASnapshotTakenInTheReadingIsTheOneSearched)
{
    const SearchCacheScope reading;
    const RECT area = {0, 0, 399, 299};
    POINT p = kUntouched;
    ASSERT_TRUE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, area, false, false));
    // (355, 25) is the top-left (350, 20) of the topmost icon plus 5 in each direction.
    EXPECT_EQ(Pt(POINT{355, 25}), Pt(p));
    // The same size, so the new bitmap may even get the old one's handle.
    window.Repaint(Page({{150, 200}}, {}));
    ASSERT_TRUE(window.Show());
    SnapshotWindow(window.hwnd(), &windowSnapshot);
    p = kUntouched;
    ASSERT_TRUE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, area, false, false));
    EXPECT_EQ(Pt(POINT{155, 205}), Pt(p));
}

TEST_F(SearchCacheTest, ASnapshotPutInPlaceBetweenReadingsIsTheOneSearched)
{
    const RECT area = {0, 0, 399, 299};
    POINT p = kUntouched;
    {
        const SearchCacheScope reading;
        ASSERT_TRUE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, area, false, false));
        EXPECT_EQ(Pt(POINT{355, 25}), Pt(p));
    }
    // Put in place directly, not through SnapshotWindow, as a test fixture may.
    DeleteObject(windowSnapshot);
    windowSnapshot = testwin::MakeDisplayBitmap(401, 301, Page({{150, 200}}, {}));
    ASSERT_NE(nullptr, windowSnapshot);
    p = kUntouched;
    EXPECT_TRUE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, area, false, false));
    EXPECT_EQ(Pt(POINT{155, 205}), Pt(p)) << "outside a reading";
    const SearchCacheScope reading;
    p = kUntouched;
    EXPECT_TRUE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, area, false, false));
    EXPECT_EQ(Pt(POINT{155, 205}), Pt(p)) << "in the next reading";
}

TEST_F(SearchCacheTest, WithoutSnapshotAReadingFindsNothing)
{
    // With no snapshot, a search in a reading must answer false and leave p untouched.
    DeleteObject(windowSnapshot);
    windowSnapshot = nullptr;
    const SearchCacheScope reading;
    POINT p = kUntouched;
    EXPECT_FALSE(FindResourceBitmapInWindow(window.hwnd(), IDB_TEST_ICON, &p, RECT{0, 0, 399, 299}, false, false));
    EXPECT_EQ(Pt(kUntouched), Pt(p));
}

}  // namespace
