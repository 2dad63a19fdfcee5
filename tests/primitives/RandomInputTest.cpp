// Seeded random bad input for the screen primitives: random bitmaps of every
// kind and size, random areas (inside, partly or wholly outside, reversed,
// empty, at the ends of the integer range), random tolerances, and digit
// strips spoilt at random (RandomBitmaps.h). Every answer is checked against
// a plain reference written from the documented behaviour (RandomReferences.h);
// a crash ends the program, so running at all is the first check. Each test
// also checks that its cases leave no GDI object behind and colorTolerance at
// 25.
//
// A failure names its seed and case; QUORVIN_SEED=<seed> replays the run.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DigitCanvas.h"
#include "RandomBitmaps.h"
#include "RandomReferences.h"
#include "TestResources.h"
#include "TestWindow.h"
#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/CxImage.h"
#include "primitives/DebugFrame.h"
#include "primitives/Geometry.h"
#include "primitives/MouseInput.h"
#include "primitives/PixelHash.h"
#include "primitives/ResourceBitmap.h"
#include "primitives/SearchCache.h"
#include "primitives/TemplateSearch.h"
#include "primitives/TextRecog.h"
#include "tests/common/GdiObjectCount.h"
#include "tests/common/RandomCases.h"

namespace {

using namespace randominput;
using random_cases::Replay;

// Sentinel written into every output point before a call: a call that must not write leaves it as
// it is, and the expected-answer code returns it for "not found". Found or not is decided by
// comparing x alone against kUntouched.x.
const POINT kUntouched = {-777, -888};

// ---------------------------------------------------------------------------
// Resources of the test program

// The resource bitmaps the searches may load, as pictures (empty when missing).
const Picture& ResourcePicture(WORD id)
{
    // One picture per resource id for the whole program run; an id with no bitmap is cached as an
    // empty picture so it is not loaded again. std::map nodes never move on insert, so the
    // returned references stay valid.
    static std::map<WORD, Picture> cache;
    auto it = cache.find(id);
    if (it == cache.end()) {
        Picture p;
        // The loaded bitmap is read into a picture and deleted at once, so the cache holds no GDI
        // object that could disturb the object counts of RunCases.
        HBITMAP bitmap = LoadResourceBitmap(id);
        if (bitmap) {
            p.pixels = testwin::ReadPixels(bitmap, &p.width, &p.height);
            DeleteObject(bitmap);
        }
        it = cache.emplace(id, p).first;
    }
    return it->second;
}

WORD RandomResourceId(std::mt19937& rng)
{
    // The braced list is evaluated left to right, so the digit draw always comes before OneOf's
    // own draw and a seed gives the same id everywhere. IDB_TEST_ICON is listed twice to double
    // its weight; 0 and 0xFFFF add ids at the ends of the WORD range.
    return OneOf<WORD>(rng, {IDB_TEST_ICON, IDB_TEST_ICON, IDB_TEST_PATTERN, WORD(IDB_DIGIT0 + Uniform(rng, 0, 9)),
                             IDB_TEST_MISSING, 0, 0xFFFF});
}

// The digit font, top row first: true for ink.
const digitcanvas::Glyph& FontGlyph(int digit)
{
    static std::vector<digitcanvas::Glyph> glyphs;
    // Built on the first call only; the digit must be 0 to 9, since the vector is indexed without
    // a check.
    if (glyphs.empty())
        for (int d = 0; d < 10; ++d)
            glyphs.push_back(digitcanvas::DigitGlyph(d));
    return glyphs[size_t(digit)];
}

// ---------------------------------------------------------------------------
// Running the cases

struct FixedCase {
    std::uint32_t seed;
    int caseNumber;
};

using CaseFunction = void (*)(std::uint32_t seed, int caseNumber);

// Wine keeps some GDI objects made on first use (the first DC of a window
// stays in its DC cache): make them before counting.
void WarmUp()
{
    // Draws one debug frame on the invisible window's DC and makes and deletes one display bitmap,
    // so objects kept from first use exist before RunCases takes its first count.
    const HWND window = FrameWindow();
    HDC dc = GetWindowDC(window);
    DrawFrame(dc, RECT{1, 1, 5, 5}, greenPen);
    ReleaseDC(window, dc);
    HBITMAP bitmap = testwin::MakeDisplayBitmap(4, 4, [](int, int) { return kWhite; });
    DeleteObject(bitmap);
}

// The cases that leave GDI objects behind, each run twice so that what a
// first run makes for good does not count.
std::string LeakingCases(CaseFunction runCase, std::uint32_t seed, int count)
{
    // Names are collected only until the report passes 300 characters, so a run that leaks in
    // every case still gives a short message.
    std::string names;
    for (int n = 0; n < count && names.size() < 300; ++n) {
        // The first run may make objects that live on, such as cache entries; only the difference
        // across the second run is reported.
        runCase(seed, n);
        const int before = LiveGdiObjects();
        runCase(seed, n);
        const int after = LiveGdiObjects();
        if (after != before)
            names += Replay(seed, n) + " (" + std::to_string(after - before) + "); ";
    }
    return names;
}

// The fixed regression cases, then `count` cases of the run's seed, stopping
// at the first failure; then the GDI objects must be as many as before.
void RunCases(CaseFunction runCase, int count, std::initializer_list<FixedCase> regressions = {})
{
    // The run's seed; every case of every test is derived from it with CaseRandom.
    const std::uint32_t seed = random_cases::Seed();
    WarmUp();
    // Case 0 is run once before the count, so static caches (resource pictures, glyphs, the frame
    // window) are filled and are not mistaken for leaks. It runs again in the loop below.
    runCase(seed, 0);
    const int before = LiveGdiObjects();
    // The fixed seed and case pairs run first, and each loop stops at the first failure, so a
    // failing case's trace is not buried under later ones.
    for (const FixedCase& c : regressions)
        if (!testing::Test::HasFailure())
            runCase(c.seed, c.caseNumber);
    for (int n = 0; n < count && !testing::Test::HasFailure(); ++n)
        runCase(seed, n);
    // The leak and global checks run only when every case passed.
    if (testing::Test::HasFailure())
        return;
    const int after = LiveGdiObjects();
    // LeakingCases reruns only the run seed's cases, not the fixed pairs, and only when the two
    // counts differ.
    EXPECT_EQ(before, after) << "GDI objects left behind by QUORVIN_SEED=" << seed << " cases 0 to " << count - 1
                             << ": " << (after != before ? LeakingCases(runCase, seed, count) : std::string());
    // Every case sets colorTolerance and windowSnapshot through scopes; after all cases the
    // tolerance must be back to 25 and the snapshot back to NULL.
    EXPECT_EQ(25, colorTolerance);
    EXPECT_EQ(nullptr, windowSnapshot);
}

// Streams the name of the call after gtest's expected-and-actual message, so a failure says which
// primitive left the tolerance changed.
#define CHECK_TOLERANCE(expected, call) EXPECT_EQ(expected, colorTolerance) << call << " changed colorTolerance"

// ---------------------------------------------------------------------------
// Template search on bitmaps

void TemplateCase(std::uint32_t seed, int n)
{
    // Test number 1 is part of the seed sequence, so case n of this test differs from case n of
    // the others under one seed.
    std::mt19937 rng = CaseRandom(seed, 1, n);
    const int hw = RandomSide(rng, 48), hh = RandomSide(rng, 32);
    Picture hayContent = RandomPicture(rng, hw, hh);
    const WORD resourceId = RandomResourceId(rng);
    const Picture& resource = ResourcePicture(resourceId);
    // Sometimes the resource's picture lies somewhere in the haystack.
    if (!resource.Empty() && resource.width <= hw && resource.height <= hh && Chance(rng, 50)) {
        const int ox = Uniform(rng, 0, hw - resource.width), oy = Uniform(rng, 0, hh - resource.height);
        for (int y = 0; y < resource.height; ++y)
            for (int x = 0; x < resource.width; ++x)
                hayContent.Set(ox + x, oy + y, resource.At(x, y));
    }
    // RandomKind may give a null, deleted, pen or brush handle; such a haystack is not Readable
    // and its pixels stay empty.
    const TestBitmap hay(RandomKind(rng), hayContent);

    // The needle: a piece of the haystack (maybe spoilt), random pixels, or
    // larger than the haystack.
    std::string how;
    Picture needleContent;
    const int shape = Uniform(rng, 0, 9);
    // The needle is cut from what the haystack really holds, as read back, not from hayContent,
    // because an 8-bit or monochrome bitmap changes the colours it is given.
    if (shape <= 5 && hay.Readable()) {
        const Picture& h = hay.pixels();
        // Seven times in ten the needle's sides are capped at 12, to keep the searches fast.
        const int nw = Uniform(rng, 1, Chance(rng, 70) ? std::min(h.width, 12) : h.width);
        const int nh = Uniform(rng, 1, Chance(rng, 70) ? std::min(h.height, 12) : h.height);
        const int ox = Uniform(rng, 0, h.width - nw), oy = Uniform(rng, 0, h.height - nh);
        needleContent = Cut(h, ox, oy, nw, nh);
        // Four times in ten, one to four pixels are replaced by a random colour or nudged by up to
        // 40 per channel; the same pixel may be picked twice.
        const int spoilt = Chance(rng, 40) ? Uniform(rng, 1, 4) : 0;
        for (int k = 0; k < spoilt; ++k) {
            const int i = Uniform(rng, 0, nw - 1), j = Uniform(rng, 0, nh - 1);
            needleContent.Set(i, j, Chance(rng, 50) ? RandomColor(rng) : Nudge(rng, needleContent.At(i, j), 40));
        }
        how = "piece at " + Str(POINT{ox, oy}) + " spoilt " + std::to_string(spoilt);
    } else if (shape <= 7) {
        // Up to two pixels wider and taller than the haystack, so it may not fit at all.
        needleContent = RandomSizedPicture(rng, hw + 2, hh + 2);
        how = "random";
    } else {
        // One side is strictly larger than the haystack's and the other fits, so no placement
        // exists.
        const bool wider = Chance(rng, 50);
        const int nw = wider ? hw + Uniform(rng, 1, 4) : Uniform(rng, 1, hw);
        const int nh = wider ? Uniform(rng, 1, hh) : hh + Uniform(rng, 1, 4);
        needleContent = RandomPicture(rng, nw, nh);
        how = "larger than the haystack";
    }
    const TestBitmap needle(RandomKind(rng), needleContent);
    const int tolerance = RandomTolerance(rng);
    const int percent = RandomPercent(rng);
    // One case in twenty passes a null out pointer to FindBitmap: the found flag is still checked,
    // but p must stay kUntouched.
    const bool nullOut = Chance(rng, 5);
    SCOPED_TRACE(Replay(seed, n) + ": haystack " + hay.Describe() + ", needle " + needle.Describe() + " (" + how +
                 "), colorTolerance " + std::to_string(tolerance) + ", percent " + std::to_string(percent));

    // Sets colorTolerance for this case alone; RunCases checks afterwards that it is back to 25.
    const ToleranceScope scope(tolerance);
    const bool both = hay.Readable() && needle.Readable();
    // If either bitmap has 8 bits per pixel or fewer, the reference compares exact palette colours
    // instead of using the tolerance.
    const bool exactColours = hay.Indexed() || needle.Indexed();
    const Picture& h = hay.pixels();
    const Picture& nd = needle.pixels();
    // Turns the reference's top-left corner into the centre the searches report, using integer
    // halves: a 5 x 4 needle found at (10, 7) gives (12, 9). Either bitmap being unreadable means
    // no match.
    auto expected = [&](long long allowance) {
        POINT topLeft = kUntouched;
        if (both && ReferenceSearch(h, nd, exactColours, tolerance, allowance, &topLeft))
            return POINT{topLeft.x + nd.width / 2, topLeft.y + nd.height / 2};
        return kUntouched;
    };

    POINT p = kUntouched;
    // The out pointer is NULL in the nullOut cases, so p is expected untouched while found is
    // still compared.
    bool found = FindBitmap(hay.get(), needle.get(), nullOut ? nullptr : &p);
    CHECK_TOLERANCE(tolerance, "FindBitmap");
    POINT want = expected(0);
    EXPECT_EQ(want.x != kUntouched.x, found) << "FindBitmap";
    EXPECT_EQ(Str(nullOut ? kUntouched : want), Str(p)) << "FindBitmap";

    p = kUntouched;
    found = FindBitmapFuzzy(hay.get(), needle.get(), &p, percent);
    CHECK_TOLERANCE(tolerance, "FindBitmapFuzzy");
    // The fuzzy search's allowance comes from the needle's size and the percent, but exact-colour
    // or unreadable pairs use 0, so they must give the same answer as the plain search.
    want = expected(exactColours || !both ? 0 : ReferenceAllowance(nd.width, nd.height, percent));
    EXPECT_EQ(want.x != kUntouched.x, found) << "FindBitmapFuzzy";
    EXPECT_EQ(Str(want), Str(p)) << "FindBitmapFuzzy";

    p = kUntouched;
    // The resource is compared with exact colours only when the haystack is indexed, since the
    // resource picture is never indexed here, and with no allowance.
    found = FindResourceBitmapInBitmap(hay.get(), resourceId, &p);
    CHECK_TOLERANCE(tolerance, "FindResourceBitmapInBitmap");
    want = kUntouched;
    // Left uninitialised on purpose: it is read only after ReferenceSearch returns true and has
    // written it.
    POINT topLeft;
    if (hay.Readable() && !resource.Empty() && ReferenceSearch(h, resource, hay.Indexed(), tolerance, 0, &topLeft))
        want = POINT{topLeft.x + resource.width / 2, topLeft.y + resource.height / 2};
    EXPECT_EQ(want.x != kUntouched.x, found) << "FindResourceBitmapInBitmap " << resourceId;
    EXPECT_EQ(Str(want), Str(p)) << "FindResourceBitmapInBitmap " << resourceId;
}

TEST(RandomInput, TemplateSearchOnRandomBitmaps)
{
    RunCases(TemplateCase, 1200);
}

// ---------------------------------------------------------------------------
// Template search in the snapshot, through areas

void WindowTemplateCase(std::uint32_t seed, int n)
{
    // Test number 2; the snapshot is never 8-bit or monochrome, and a display bitmap is drawn
    // twice as often.
    std::mt19937 rng = CaseRandom(seed, 2, n);
    const int sw = RandomSide(rng, 60), sh = RandomSide(rng, 40);
    const Kind snapshotKind = Chance(rng, 5) ? NullHandle : OneOf(rng, {Dib32, Dib24, Display, Display});
    const TestBitmap snapshot(snapshotKind, RandomPicture(rng, sw, sh));
    // Huge areas are allowed, so the crop may be far too large to make; ExpectedCrop then gives
    // Either and no cut is built.
    const RECT area = RandomArea(rng, sw, sh, true);
    const CropOutcome crop = snapshot.Readable() ? ExpectedCrop(area) : CropOutcome::None;
    const Picture cut = crop == CropOutcome::Made ? CropOf(snapshot.pixels(), area) : Picture();

    Picture needleContent;
    // Seven times in ten the needle is a piece of the cut area of at most 10 x 10, so matches come
    // up often.
    if (!cut.Empty() && Chance(rng, 70)) {
        const int nw = Uniform(rng, 1, std::min(cut.width, 10)), nh = Uniform(rng, 1, std::min(cut.height, 10));
        const int ox = Uniform(rng, 0, cut.width - nw), oy = Uniform(rng, 0, cut.height - nh);
        needleContent = Cut(cut, ox, oy, nw, nh);
    } else {
        needleContent = RandomSizedPicture(rng, 12, 12);
    }
    const TestBitmap needle(RandomKind(rng), needleContent);
    const WORD resourceId = RandomResourceId(rng);
    const int tolerance = RandomTolerance(rng);
    const int percent = RandomPercent(rng);
    // markFound and frameSearch are passed through to the window searches, which draw on
    // FrameWindow; the answer must not depend on them.
    const bool markFound = Chance(rng, 20), frameSearch = Chance(rng, 20);
    const int variant = Uniform(rng, 0, 3);
    // A reading's searches share converted pixels inside a cache scope; the
    // answers must be those of the plain path.
    const bool cached = Chance(rng, 50);
    SCOPED_TRACE(Replay(seed, n) + ": snapshot " + snapshot.Describe() + ", area " + Str(area) + ", needle " +
                 needle.Describe() + ", variant " + std::to_string(variant) + (cached ? " in a cache scope" : "") +
                 ", resource " + std::to_string(resourceId) + ", colorTolerance " + std::to_string(tolerance) +
                 ", percent " + std::to_string(percent));

    // Declared in this order, so at the end the cache scope is destroyed first, then the tolerance
    // is restored, and windowSnapshot is set back to NULL last.
    const SnapshotScope snapshotScope(snapshot.get());
    const ToleranceScope toleranceScope(tolerance);
    std::optional<SearchCacheScope> cacheScope;
    if (cached)
        cacheScope.emplace();
    const HWND window = FrameWindow();
    POINT p = kUntouched;
    bool found = false;
    // Defaults for the needle variants 0 and 1; variants 2 and 3 search for the resource picture
    // instead, never with exact colours, and only when that resource exists.
    const Picture* wanted = &needle.pixels();
    bool exactColours = needle.Indexed();
    bool usable = needle.Readable();
    long long allowance = 0;
    switch (variant) {
    case 0: found = FindBitmapInWindow(window, needle.get(), &p, area, markFound, frameSearch); break;
    case 1:
        found = FindBitmapFuzzyInWindow(window, needle.get(), &p, area, markFound, frameSearch, percent);
        if (usable && !exactColours)
            allowance = ReferenceAllowance(wanted->width, wanted->height, percent);
        break;
    default:
        wanted = &ResourcePicture(resourceId);
        exactColours = false;
        usable = !wanted->Empty();
        if (variant == 2) {
            found = FindResourceBitmapInWindow(window, resourceId, &p, area, markFound, frameSearch);
        } else {
            found = FindResourceBitmapFuzzyInWindow(window, resourceId, &p, area, markFound, frameSearch, percent);
            if (usable)
                allowance = ReferenceAllowance(wanted->width, wanted->height, percent);
        }
        break;
    }
    CHECK_TOLERANCE(tolerance, "the window search");

    // A crop too large to make here may or may not be made by the primitive, so only the shape of
    // the answer is checked: a point inside the inclusive area, or p untouched.
    if (crop == CropOutcome::Either) {
        // Too large to be made here; if it was, the point lies in the area.
        if (found) {
            EXPECT_TRUE(p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom) << Str(p);
        } else {
            EXPECT_EQ(Str(kUntouched), Str(p));
        }
        return;
    }
    POINT want = kUntouched, topLeft;
    // The reference searches the cut, so the centre is moved back by the area's origin: area.left
    // 5, a top-left x of 2 and a width of 3 give x = 5 + 2 + 1 = 8.
    if (usable && !cut.Empty() && ReferenceSearch(cut, *wanted, exactColours, tolerance, allowance, &topLeft))
        want = POINT{LONG(area.left + topLeft.x + wanted->width / 2), LONG(area.top + topLeft.y + wanted->height / 2)};
    EXPECT_EQ(want.x != kUntouched.x, found);
    EXPECT_EQ(Str(want), Str(p));
}

TEST(RandomInput, WindowTemplateSearchThroughRandomAreas)
{
    RunCases(WindowTemplateCase, 500);
}

// ---------------------------------------------------------------------------
// Crops

void CropCase(std::uint32_t seed, int n)
{
    // Test number 3: CropBitmap on the source, or CaptureRegion with the source as the snapshot,
    // chosen half and half.
    std::mt19937 rng = CaseRandom(seed, 3, n);
    const int w = RandomSide(rng, 50), h = RandomSide(rng, 40);
    const TestBitmap source(RandomKind(rng), RandomPicture(rng, w, h));
    const RECT area = RandomArea(rng, w, h, true);
    const bool throughCapture = Chance(rng, 50);
    SCOPED_TRACE(Replay(seed, n) + ": source " + source.Describe() + ", area " + Str(area) +
                 (throughCapture ? ", CaptureRegion" : ", CropBitmap"));

    // Not a valid handle: a call that fails must overwrite it with NULL, which the checks below
    // require.
    HBITMAP made = reinterpret_cast<HBITMAP>(1);  // must be overwritten
    bool result = true;
    if (throughCapture) {
        const SnapshotScope scope(source.get());
        // CaptureRegion's result is judged from the bitmap it hands back, and the snapshot scope
        // ends before the checks.
        CaptureRegion(FrameWindow(), area, &made, Chance(rng, 50));
        result = made != nullptr;
    } else {
        result = CropBitmap(source.get(), area, &made);
    }
    // Frees the new bitmap on every way out, ASSERT returns included, but never NULL or the
    // sentinel.
    struct Owner {
        HBITMAP h;
        ~Owner()
        {
            if (h && h != reinterpret_cast<HBITMAP>(1))
                DeleteObject(h);
        }
    } owner{made};

    // A handle that is not a readable bitmap must give no crop, whatever the area.
    const CropOutcome expected = source.Readable() ? ExpectedCrop(area) : CropOutcome::None;
    if (expected == CropOutcome::None) {
        EXPECT_FALSE(result);
        EXPECT_EQ(nullptr, made);
        return;
    }
    EXPECT_EQ(result, made != nullptr);
    // A crop too large to be sure of may fail; when it is made, only its size is checked below.
    if (expected == CropOutcome::Either && !made)
        return;
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(result);
    // Sides are the inclusive widths, compared as 64-bit values so that an area overflowing int
    // cannot pass by wrapping.
    const SIZE size = GetBitmapSize(made);
    EXPECT_EQ(static_cast<long long>(area.right) - area.left + 1, size.cx);
    EXPECT_EQ(static_cast<long long>(area.bottom) - area.top + 1, size.cy);
    if (expected != CropOutcome::Made)
        return;
    // The source's pixels where the area lies on it, black elsewhere.
    const Picture want = CropOf(source.pixels(), area);
    int cw = 0, ch = 0;
    const std::vector<COLORREF> got = testwin::ReadPixels(made, &cw, &ch);
    ASSERT_EQ(want.pixels.size(), got.size());
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            ASSERT_EQ(want.At(x, y), got[size_t(y) * size_t(cw) + size_t(x)])
                << "crop pixel " << x << "," << y
                << (source.pixels().Inside(area.left + x, area.top + y) ? " (on the source)" : " (outside: black)");
}

// Runs the case function with the count and the fixed seed and case pairs given below.
TEST(RandomInput, CropsOfRandomAreas)
{
    // A pen or brush taken for a bitmap was "cropped" into a bitmap.
    RunCases(CropCase, 500, {{20261212u, 38}, {20261212u, 197}, {20261212u, 320}});
}

// ---------------------------------------------------------------------------
// Sizes worked out from areas out to the ends of the int range

// The top-left pixel of a bitmap, however large.
COLORREF FirstPixel(HBITMAP bitmap)
{
    // Crops the single pixel (0, 0), since edges are inclusive, so even a huge bitmap is not read
    // whole; CLR_INVALID when the crop fails.
    HBITMAP corner = nullptr;
    if (!CropBitmap(bitmap, RECT{0, 0, 0, 0}, &corner))
        return CLR_INVALID;
    const COLORREF c = testwin::BitmapPixel(corner, 0, 0);
    DeleteObject(corner);
    return c;
}

// A bitmap handed out by CaptureDCRect or LoadResourceBitmapPart: none, or
// made at width x height with the source's pixel at (left, top) first when
// that pixel lies on the source; one too large for memory may be either.
void CheckNewBitmap(const char* what, CropOutcome expected, bool made, HBITMAP bitmap, long long width,
                    long long height, const Picture& source, long long left, long long top)
{
    // An outcome of None, or Either when nothing was made, must leave both the result flag false
    // and the handle NULL.
    if (expected == CropOutcome::None || (expected == CropOutcome::Either && !made)) {
        EXPECT_FALSE(made) << what;
        EXPECT_EQ(nullptr, bitmap) << what;
        return;
    }
    ASSERT_TRUE(made) << what;
    ASSERT_NE(nullptr, bitmap) << what;
    EXPECT_EQ(width, GetBitmapSize(bitmap).cx) << what;
    EXPECT_EQ(height, GetBitmapSize(bitmap).cy) << what;
    // The first pixel is checked only for bitmaps small enough to be made surely and when (left,
    // top) lies on the source; elsewhere it would be black.
    if (expected == CropOutcome::Made && source.Inside(left, top)) {
        EXPECT_EQ(source.At(int(left), int(top)), FirstPixel(bitmap)) << what << ": its first pixel";
    }
}

void AreaSizesCase(std::uint32_t seed, int n)
{
    // Test number 9: the source is always a readable kind, so every failure comes from the area
    // alone.
    std::mt19937 rng = CaseRandom(seed, 9, n);
    const TestBitmap source(OneOf(rng, {Dib32, Dib24, Display}), RandomSizedPicture(rng, 40, 30));
    // Wrapping areas are allowed here only, so other tests keep their cases while this one also
    // gets areas reversed across the whole range.
    const RECT area = RandomArea(rng, source.pixels().width, source.pixels().height, true, true);
    // Drawn before anything else uses rng, so std::srand below gets a value fixed by the seed and
    // case.
    const unsigned randomSeed = unsigned(Uniform(rng, 0, INT_MAX));
    SCOPED_TRACE(Replay(seed, n) + ": source " + source.Describe() + ", area " + Str(area));
    // Right and bottom edges left out.
    const long long width = static_cast<long long>(area.right) - area.left;
    const long long height = static_cast<long long>(area.bottom) - area.top;

    HBITMAP copy = reinterpret_cast<HBITMAP>(1);  // must be overwritten
    // The source is selected into a memory DC compatible with the screen, and the DC is freed
    // before the checks, so an ASSERT cannot leave it behind.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, source.get());
    const bool copied = CaptureDCRect(dc, &area, &copy);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // CaptureDCRect treats right and bottom as exclusive, so its expected size is width x height.
    CheckNewBitmap("CaptureDCRect", ExpectedBitmap(width, height), copied, copy, width, height, source.pixels(),
                   area.left, area.top);
    // Frees the copy unless it is NULL or still the sentinel.
    if (copy && copy != reinterpret_cast<HBITMAP>(1))
        DeleteObject(copy);

    // Both edges inside.
    HBITMAP part = LoadResourceBitmapPart(area.left, area.top, area.right, area.bottom, IDB_TEST_PATTERN);
    // LoadResourceBitmapPart takes inclusive edges, so its size is one more each way and its
    // outcome comes from ExpectedCrop.
    CheckNewBitmap("LoadResourceBitmapPart", ExpectedCrop(area), part != nullptr, part, width + 1, height + 1,
                   ResourcePicture(IDB_TEST_PATTERN), area.left, area.top);
    if (part)
        DeleteObject(part);

    // The click point lies in the columns left..right-1 and rows top..bottom-1.
    std::srand(randomSeed);
    POINT point = kUntouched;
    const bool picked = PickClickPoint(area, &point);
    // A point exists only when both exclusive sides are positive; otherwise point must be left as
    // it was.
    EXPECT_EQ(width > 0 && height > 0, picked) << "PickClickPoint";
    if (picked) {
        EXPECT_TRUE(point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom)
            << "PickClickPoint gave " << Str(point);
    } else {
        EXPECT_EQ(Str(kUntouched), Str(point)) << "PickClickPoint";
    }

    // The distance between the corners, either way round.
    const float distance = static_cast<float>(std::hypot(double(width), double(height)));
    EXPECT_FLOAT_EQ(distance, PointDistance(area.left, area.top, area.right, area.bottom));
    EXPECT_FLOAT_EQ(distance, PointDistance(area.right, area.bottom, area.left, area.top));
}

TEST(RandomInput, SizesOfAreasOutToTheEndsOfTheIntRange)
{
    // Sizes worked out in 32 bits: a distance, a click area, a rectangle of a
    // DC and a part of a resource bitmap.
    RunCases(AreaSizesCase, 400, {{20261212u, 0}, {20261212u, 2}, {20261212u, 7}, {20261212u, 18}});
}

// ---------------------------------------------------------------------------
// Colour search, counting, isolation and hashing

COLORREF RandomWantedColor(std::mt19937& rng, const TestBitmap& bitmap)
{
    const Picture& p = bitmap.pixels();
    // One time in four, or when the bitmap has no readable pixels, any colour; otherwise one of
    // its pixels, nudged by up to 30 per channel about a third of the time.
    if (p.Empty() || Chance(rng, 25))
        return RandomColor(rng);
    const COLORREF c = p.pixels[size_t(Uniform(rng, 0, int(p.pixels.size()) - 1))];
    return Chance(rng, 65) ? c : Nudge(rng, c, 30);
}

void ColorSearchCase(std::uint32_t seed, int n)
{
    std::mt19937 rng = CaseRandom(seed, 4, n);
    const int w = RandomSide(rng, 64), h = RandomSide(rng, 48);
    const TestBitmap bitmap(RandomKind(rng), RandomPicture(rng, w, h));
    const RECT area = RandomArea(rng, w, h, true);
    // Mostly a colour that the area holds, so that both answers come up.
    COLORREF color = RandomWantedColor(rng, bitmap);
    const Picture& pixels = bitmap.pixels();
    // The area clamped to the bitmap, in 64 bits, with right and bottom inclusive; when anything
    // is left, six times in ten the colour is taken from a pixel inside it.
    const long long left = std::max<long long>(area.left, 0), top = std::max<long long>(area.top, 0);
    const long long right = std::min<long long>(area.right, pixels.width - 1);
    const long long bottom = std::min<long long>(area.bottom, pixels.height - 1);
    if (!pixels.Empty() && left <= right && top <= bottom && Chance(rng, 60)) {
        const int x = Uniform(rng, int(left), int(right)), y = Uniform(rng, int(top), int(bottom));
        color = pixels.At(x, y);
    }
    // Nine times in ten a mode and direction of 0 or 1; otherwise values outside that range, down
    // to the ends of int, which must still give the reference's answer.
    const int mode = Chance(rng, 90) ? Uniform(rng, 0, 1) : OneOf(rng, {-1, 2, INT_MAX});
    const int dir = Chance(rng, 90) ? Uniform(rng, 0, 1) : OneOf(rng, {-1, 2, INT_MIN});
    const bool inclusive = Chance(rng, 50);
    const int tolerance = RandomTolerance(rng);
    // Separate from colorTolerance: the counts take their tolerance as an argument, and the global
    // value must stay as the scope set it.
    const int countTolerance = RandomTolerance(rng);
    SCOPED_TRACE(Replay(seed, n) + ": bitmap " + bitmap.Describe() + ", colour " + std::to_string(color) + ", area " +
                 Str(area) + ", mode " + std::to_string(mode) + ", dir " + std::to_string(dir) +
                 (inclusive ? ", inclusive" : "") + ", colorTolerance " + std::to_string(tolerance) +
                 ", count tolerance " + std::to_string(countTolerance));

    const ToleranceScope scope(tolerance);
    POINT p = kUntouched;
    const bool found = FindColorPixel(bitmap.get(), color, &p, area, mode, dir, inclusive);
    CHECK_TOLERANCE(tolerance, "FindColorPixel");
    POINT want = kUntouched;
    // An unreadable handle is expected to find nothing and to leave p untouched.
    const bool expected = bitmap.Readable() && ReferenceFindColor(bitmap.pixels(), bitmap.Indexed(), color, area, mode,
                                                                  dir, inclusive, tolerance, &want);
    EXPECT_EQ(expected, found) << "FindColorPixel";
    EXPECT_EQ(Str(want), Str(p)) << "FindColorPixel";

    // Counting over the whole bitmap and over an area of the snapshot.
    int count = 0;
    for (COLORREF c : bitmap.pixels().pixels)
        count += Near(c, color, countTolerance);
    // The count over the read-back pixels; for an unreadable handle it must be 0.
    EXPECT_EQ(bitmap.Readable() ? count : 0, CountColorPixels(bitmap.get(), color, countTolerance))
        << "CountColorPixels";
    CHECK_TOLERANCE(tolerance, "CountColorPixels");
    // A pen or brush is never used as windowSnapshot, so the window count is skipped for them.
    if (bitmap.kind() == PenHandle || bitmap.kind() == BrushHandle)
        return;  // never a snapshot
    const SnapshotScope snapshot(bitmap.get());
    const int inWindow = CountColorInWindow(FrameWindow(), color, area, countTolerance);
    CHECK_TOLERANCE(tolerance, "CountColorInWindow");
    // The window count is expected over the inclusive crop of the area, black outside the bitmap;
    // too-large areas are not checked.
    const CropOutcome crop = bitmap.Readable() ? ExpectedCrop(area) : CropOutcome::None;
    if (crop == CropOutcome::Either)
        return;
    int cutCount = 0;
    if (crop == CropOutcome::Made)
        for (COLORREF c : CropOf(bitmap.pixels(), area).pixels)
            cutCount += Near(c, color, countTolerance);
    EXPECT_EQ(cutCount, inWindow) << "CountColorInWindow";
}

TEST(RandomInput, ColourSearchAndCountsOnRandomAreas)
{
    // An inclusive right or bottom edge at INT_MAX wrapped round to an empty area.
    RunCases(ColorSearchCase, 1200, {{20261212u, 205}, {20261212u, 920}});
}

void IsolateAndHashCase(std::uint32_t seed, int n)
{
    // Test number 5: IsolateColor and BitmapPixelHash on the same random bitmap.
    std::mt19937 rng = CaseRandom(seed, 5, n);
    const int w = RandomSide(rng, 40), h = RandomSide(rng, 30);
    const TestBitmap bitmap(RandomKind(rng), RandomPicture(rng, w, h));
    const bool blackOnWhite = Chance(rng, 50);
    const COLORREF ink = blackOnWhite ? kBlack : RandomWantedColor(rng, bitmap);
    // One time in ten, when not black on white, the background equals the ink, so both outputs are
    // the same colour.
    const COLORREF background = blackOnWhite ? kWhite : Chance(rng, 10) ? ink : RandomColor(rng);
    const int tolerance = RandomTolerance(rng);
    SCOPED_TRACE(Replay(seed, n) + ": bitmap " + bitmap.Describe() + ", ink " + std::to_string(ink) + ", background " +
                 std::to_string(background) + ", tolerance " + std::to_string(tolerance));

    const Picture& p = bitmap.pixels();
    HBITMAP isolatedHandle = reinterpret_cast<HBITMAP>(1);
    const bool anyInk = IsolateColor(bitmap.get(), ink, background, &isolatedHandle, tolerance);
    // Frees the isolated bitmap on every way out, ASSERT returns included.
    struct Owner {
        HBITMAP h;
        ~Owner()
        {
            if (h)
                DeleteObject(h);
        }
    } owner{isolatedHandle};
    // There is no ToleranceScope in this case, so the run's 25 must survive a call that takes its
    // own tolerance.
    EXPECT_EQ(25, colorTolerance) << "IsolateColor changed colorTolerance";
    if (!bitmap.Readable()) {
        EXPECT_FALSE(anyInk);
        EXPECT_EQ(nullptr, isolatedHandle);
    } else {
        // The return value says whether any pixel lies within the tolerance of the ink.
        EXPECT_EQ(AnyNear(p, ink, tolerance), anyInk);
        ASSERT_NE(nullptr, isolatedHandle);
        int iw = 0, ih = 0;
        const std::vector<COLORREF> got = testwin::ReadPixels(isolatedHandle, &iw, &ih);
        ASSERT_EQ(p.width, iw);
        ASSERT_EQ(p.height, ih);
        // An indexed image writes the palette entries nearest to the two colours.
        const COLORREF inkOut = bitmap.Indexed() ? NearestPaletteColor(bitmap.palette(), ink) : ink;
        const COLORREF backgroundOut =
            bitmap.Indexed() ? NearestPaletteColor(bitmap.palette(), background) : background;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                ASSERT_EQ(Near(p.At(x, y), ink, tolerance) ? inkOut : backgroundOut,
                          got[size_t(y) * size_t(iw) + size_t(x)])
                    << "isolated pixel " << x << "," << y << " from " << p.At(x, y);
    }

    uint32_t hash = 0;
    const bool hashed = BitmapPixelHash(bitmap.get(), &hash);
    EXPECT_EQ(bitmap.Readable(), hashed) << "BitmapPixelHash";
    // A readable indexed bitmap reports success but keeps the start value, as in PixelHashTest; an
    // unreadable handle returns false and also stores the start value.
    EXPECT_EQ(bitmap.Readable() && !bitmap.Indexed() ? ReferenceHash(p) : 0xFFFFFFFFu, hash) << "BitmapPixelHash";
}

TEST(RandomInput, IsolationAndHashOfRandomBitmaps)
{
    RunCases(IsolateAndHashCase, 600);
}

// ---------------------------------------------------------------------------
// The digit reader

// A glyph image of the font (one blank column each side, ink from the top
// row to the bottom row), with flipped pixels or noise when not clean.
void RecogniseCase(std::uint32_t seed, int n)
{
    // Test number 6: a digit of the font, maybe with flipped pixels, or random noise.
    std::mt19937 rng = CaseRandom(seed, 6, n);
    const int digit = Uniform(rng, 0, 9);
    const bool font = Chance(rng, 60);
    // Flips happen only on font glyphs, in half of them, one to three pixels; a clean glyph is a
    // font glyph with none.
    const int flips = font && Chance(rng, 50) ? Uniform(rng, 1, 3) : 0;
    const bool clean = font && flips == 0;
    // Clean cases use 65, 25 or any value from 0 to 254. The braced list draws Uniform before
    // OneOf draws, so the order of draws is fixed.
    const int tolerance = clean ? OneOf(rng, {65, 25, Uniform(rng, 0, 254)}) : RandomTolerance(rng);
    const bool blackOnWhite = clean || Chance(rng, 85);
    const COLORREF ink = blackOnWhite ? kBlack : RandomColor(rng);
    const COLORREF background = blackOnWhite ? kWhite : RandomColor(rng);
    Picture glyph;
    if (font) {
        const digitcanvas::Glyph& g = FontGlyph(digit);
        glyph = Picture(int(g[0].size()), int(g.size()), background);
        // Colours that stay on their side of the tolerance, when there is room.
        const bool noisy = blackOnWhite && tolerance >= 0 && tolerance < 255 && Chance(rng, 50);
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                COLORREF c = g[size_t(y)][size_t(x)] ? ink : background;
                if (noisy && c == kBlack)
                    c = RandomColorIn(rng, 0, tolerance, 0, tolerance, 0, tolerance);
                else if (noisy)
                    c = RandomColorIn(rng, tolerance + 1, 255, 0, 255, 0, 255);
                glyph.Set(x, y, c);
            }
        for (int k = 0; k < flips; ++k) {
            const int x = Uniform(rng, 0, glyph.width - 1), y = Uniform(rng, 0, glyph.height - 1);
            // A flip turns an ink-coloured pixel into background and any other pixel, noisy ones
            // included, into ink.
            glyph.Set(x, y, glyph.At(x, y) == ink ? background : ink);
        }
    } else {
        glyph = RandomSizedPicture(rng, 20, 20);
    }
    // Clean glyphs go only into 32-bit, 24-bit or display bitmaps, so they are always readable.
    const Kind kind = clean ? OneOf(rng, {Dib32, Dib24, Display}) : RandomKind(rng);
    const TestBitmap bitmap(kind, glyph);
    SCOPED_TRACE(Replay(seed, n) + ": " + (font ? "digit " + std::to_string(digit) : std::string("noise")) + " with " +
                 std::to_string(flips) + " flips, " + bitmap.Describe() + ", tolerance " + std::to_string(tolerance) +
                 ", ink " + std::to_string(ink) + ", background " + std::to_string(background));

    const char got = TextRecog::RecogniseDigit(bitmap.get(), ink, background, tolerance);
    EXPECT_EQ(25, colorTolerance) << "RecogniseDigit changed colorTolerance";
    // An unreadable handle is expected to give char -1.
    const char want = bitmap.Readable()
                          ? ReferenceRecognise(bitmap.pixels(), bitmap.Indexed(), ink, background, tolerance)
                          : static_cast<char>(-1);
    EXPECT_EQ(Printable(std::string(1, want)), Printable(std::string(1, got)));
    if (clean) {
        // Beyond matching the reference, a clean glyph must read as its own digit.
        EXPECT_EQ(std::string(1, char('0' + digit)), Printable(std::string(1, got))) << "a clean glyph of the font";
    }
}

TEST(RandomInput, RecogniseDigitOnRandomGlyphs)
{
    RunCases(RecogniseCase, 600);
}

// A strip of digits of the font on a canvas, maybe spoilt, read from the
// snapshot through a random region with random advance and bounds. A clean
// case (unspoilt, at least one blank column between digits, a region holding
// the strip with a blank row below it) must read the digits themselves.
void ReadNumberCase(std::uint32_t seed, int n)
{
    // Test number 7: a strip of one to six digits drawn on a white canvas and read through
    // ReadNumber.
    std::mt19937 rng = CaseRandom(seed, 7, n);
    const bool clean = Chance(rng, 30);
    // Clean strips use 65, 25 or 0 to 254; spoilt ones use 65 or 25 six times in ten, else any
    // RandomTolerance value.
    const int tolerance = clean             ? OneOf(rng, {65, 25, Uniform(rng, 0, 254)})
                          : Chance(rng, 60) ? OneOf(rng, {65, 25})
                                            : RandomTolerance(rng);
    // The global colorTolerance differs from the reading's own tolerance in some spoilt cases, so
    // the reader must use the one it is given.
    const int globalTolerance = clean || Chance(rng, 70) ? 25 : RandomTolerance(rng);
    const int count = Uniform(rng, 1, 6);
    std::string digits;
    for (int k = 0; k < count; ++k)
        digits += char('0' + Uniform(rng, 0, 9));
    // Glyph boxes are 10 wide with ink in columns 1 to 8: a gap of -1 leaves
    // one blank column between two digits, -2 joins them.
    const int gap = clean ? Uniform(rng, -1, 3) : Uniform(rng, -3, 4);
    // Width of the strip: 3 digits with gap 2 give 3 x 10 + 2 x 2 = 34 columns.
    const int strip = count * digitcanvas::kGlyphWidth + (count - 1) * gap;
    const int gh = digitcanvas::kGlyphHeight;
    // A clean canvas holds the whole strip plus at least one blank row below it, since h is at
    // least gh + 1 and y0 at most h - gh - 1; spoilt canvases may cut the strip off on any side.
    const int w = clean ? strip + Uniform(rng, 0, 20) : std::max(1, strip + Uniform(rng, -6, 30));
    const int h = clean ? gh + 1 + Uniform(rng, 0, 8) : std::max(1, gh + Uniform(rng, -2, 12));
    const int x0 = clean ? Uniform(rng, 0, w - strip) : Uniform(rng, -4, std::max(-4, w - strip + 2));
    const int y0 = clean ? Uniform(rng, 0, h - gh - 1) : Uniform(rng, -3, std::max(-3, h - gh + 1));

    std::vector<bool> ink(size_t(w) * size_t(h), false);
    // Drops writes that fall off the canvas, so digits placed partly outside are simply clipped.
    auto set = [&](int x, int y, bool value) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            ink[size_t(y) * size_t(w) + size_t(x)] = value;
    };
    // One spoilt case in ten holds only random ink at a random density of 1 to 60 percent, with no
    // digits.
    const bool noiseOnly = !clean && Chance(rng, 10);
    if (noiseOnly) {
        const int density = Uniform(rng, 1, 60);
        for (size_t k = 0; k < ink.size(); ++k)
            ink[k] = Chance(rng, density);
    } else {
        for (int k = 0; k < count; ++k) {
            const digitcanvas::Glyph& g = FontGlyph(digits[size_t(k)] - '0');
            // Each glyph box starts kGlyphWidth + gap after the previous one; a negative gap
            // overlaps the boxes.
            const int left = x0 + k * (digitcanvas::kGlyphWidth + gap);
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < digitcanvas::kGlyphWidth; ++x)
                    if (g[size_t(y)][size_t(x)])
                        set(left + x, y0 + y, true);
        }
    }
    const int flips = clean ? 0 : Chance(rng, 50) ? Uniform(rng, 1, 6) : 0;
    for (int k = 0; k < flips; ++k) {
        // Only spoilt cases flip, one to six random canvas pixels, each toggled between ink and
        // blank.
        const int x = Uniform(rng, 0, w - 1), y = Uniform(rng, 0, h - 1);
        set(x, y, !ink[size_t(y) * size_t(w) + size_t(x)]);
    }
    // Pure black on white, or colours that keep their side of the tolerance.
    const bool noisy = tolerance >= 0 && tolerance < 255 && Chance(rng, 30);
    Picture canvas(w, h, kWhite);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool isInk = ink[size_t(y) * size_t(w) + size_t(x)];
            COLORREF c = isInk ? kBlack : kWhite;
            if (noisy && isInk)
                c = RandomColorIn(rng, 0, tolerance, 0, tolerance, 0, tolerance);
            else if (noisy)
                c = RandomColorIn(rng, 0, 255, tolerance + 1, 255, 0, 255);
            canvas.Set(x, y, c);
        }

    RECT region;
    if (clean) {
        // The clean region starts up to 3 columns and 2 rows before the strip but not off the
        // canvas. It ends at least one column past the strip's last column, and its bottom always
        // includes the blank row below the strip, at most h - 1.
        region.left = x0 - Uniform(rng, 0, std::min(3, x0));
        region.right = x0 + strip - 1 + Uniform(rng, 0, w - x0 - strip);
        region.top = y0 - Uniform(rng, 0, std::min(2, y0));
        region.bottom = y0 + gh + Uniform(rng, 0, h - y0 - gh - 1);
    } else if (Chance(rng, 50)) {
        // Around the strip, the edges a little off either way.
        region.left = x0 + Uniform(rng, -3, 1);
        region.right = x0 + strip - 1 + Uniform(rng, -1, 3);
        region.top = y0 + Uniform(rng, -2, 1);
        region.bottom = y0 + gh + Uniform(rng, -1, 2);
        // Mostly kept on the canvas: beyond it the crop is black, which is
        // ink, and no column would be blank.
        if (Chance(rng, 75)) {
            // LONG is long on Windows, hence the 0L and LONG casts to match std::max and std::min
            // types.
            region.left = std::max(0L, region.left);
            region.top = std::max(0L, region.top);
            region.right = std::min(LONG(w - 1), region.right);
            region.bottom = std::min(LONG(h - 1), region.bottom);
        }
    } else {
        // Otherwise any area, huge ones included, exactly as the other tests draw them.
        region = RandomArea(rng, w, h, true);
    }
    // Clean cases advance one column; spoilt ones do so six times in ten, else 0, 2, small
    // negative values, large steps or the ends of int.
    const int advance = clean ? 1
                        : Chance(rng, 60)
                            ? 1
                            : OneOf(rng, {0, 2, Uniform(rng, -5, 5), Uniform(rng, 10, 100), INT_MAX, INT_MIN});
    const bool tight = clean || Chance(rng, 70);
    const bool blackOnWhite = clean || Chance(rng, 90);
    const COLORREF inkColor = blackOnWhite ? kBlack : RandomColor(rng);
    const COLORREF background = blackOnWhite ? kWhite : RandomColor(rng);
    // One spoilt case in twenty reads from a null snapshot, which must read as the reference does
    // without pixels.
    const Kind kind = clean            ? OneOf(rng, {Display, Dib32, Dib24})
                      : Chance(rng, 5) ? NullHandle
                                       : OneOf(rng, {Display, Display, Dib32, Dib24});
    const TestBitmap snapshot(kind, canvas);
    SCOPED_TRACE(Replay(seed, n) + ": \"" + digits + "\" gap " + std::to_string(gap) + " at " + Str(POINT{x0, y0}) +
                 " on " + snapshot.Describe() + (noiseOnly ? " (noise only)" : "") + ", " + std::to_string(flips) +
                 " flips, region " + Str(region) + ", tolerance " + std::to_string(tolerance) + ", colorTolerance " +
                 std::to_string(globalTolerance) + ", advance " + std::to_string(advance) + (tight ? ", tight" : "") +
                 (clean ? ", clean" : ""));

    const SnapshotScope snapshotScope(snapshot.get());
    const ToleranceScope toleranceScope(globalTolerance);
    TextRecog reader;
    // The source window and origin are random, yet ReferenceRead is given neither, so the text
    // must not depend on them.
    const HWND source = Chance(rng, 50) ? FrameWindow() : nullptr;
    const int originX = Uniform(rng, -5, 5), originY = Uniform(rng, -5, 5);
    reader.SetSource(source, originX, originY);
    const CString text = reader.ReadNumber(region, inkColor, background, false, tolerance, advance, tight);
    CHECK_TOLERANCE(globalTolerance, "ReadNumber");
    // The reference gets no picture when the snapshot is unreadable, and is given the global
    // tolerance as well as the reading's own.
    const std::string want = ReferenceRead(snapshot.Readable() ? &snapshot.pixels() : nullptr, region, inkColor,
                                           background, tolerance, advance, tight, globalTolerance);
    EXPECT_EQ(Printable(want), Printable(text));
    // The text's number must also match the reference's conversion of the expected text.
    EXPECT_EQ(ReferenceToInt(want), TextRecog::ToInt(text));
    if (clean) {
        // Beyond matching the reference, a clean strip must read as the digits drawn.
        EXPECT_EQ(digits, Printable(text)) << "a clean strip of the font";
    }
}

TEST(RandomInput, ReadNumberOnRandomStrips)
{
    RunCases(ReadNumberCase, 500);
}

TEST(RandomInput, ColumnScansStopAtTheEdgesOfTheBitmap)
{
    // Regions far larger than their bitmap, or with no bitmap at all (a region
    // too large to be cut). The scans used to walk every column of the region
    // and every row of each column, up to 2^31 x 2^31 GetPixel calls.
    const char* columns = "##..#.##..";  // 10 x 3, ink in the middle row
    // A 10 x 3 bitmap whose only ink is in its middle row, black where the string has '#'.
    HBITMAP isolated =
        testwin::MakeDib32(10, 3, [&](int x, int y) { return y == 1 && columns[x] == '#' ? kBlack : kWhite; });
    // Both regions stretch to near or at the ends of int, far past the 10 x 3 bitmap, so the scans
    // must stop at its edges.
    const RECT huge = {0, 0, INT_MAX - 1, INT_MAX - 1};
    const RECT everything = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    struct Case {
        HBITMAP bitmap;
        RECT region;
        int startX;
        int glyphStart;
        int blank;
    };
    // Expected glyph-start and blank-column answers: -1 means no glyph start. Starting at or past
    // the last column, or with no bitmap, the blank column is startX itself.
    const Case cases[] = {
        {isolated, huge, 0, 3, 2},
        {isolated, huge, 4, 5, 5},
        {isolated, huge, 6, -1, 8},
        {isolated, huge, 10, -1, 10},
        {isolated, huge, INT_MIN, -1, INT_MIN},
        {isolated, everything, 1, 3, 2},
        {isolated, {0, 0, 3, 2}, 0, -1, 2},
        {nullptr, huge, 0, -1, 0},
        {nullptr, everything, 5, -1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bitmap ? "bitmap" : "no bitmap") << ", region " << Str(c.region)
                                        << ", from " << c.startX);
        EXPECT_EQ(c.glyphStart, TextRecog::NextGlyphStart(c.bitmap, c.region, c.startX, kBlack));
        EXPECT_EQ(c.blank, TextRecog::NextBlankColumn(c.bitmap, c.region, c.startX, kBlack));
    }
    DeleteObject(isolated);

    // ReadNumber of regions that cannot be cut from the snapshot reads nothing.
    const TestBitmap snapshot(Display, Picture(40, 20, kWhite));
    const SnapshotScope scope(snapshot.get());
    TextRecog reader;
    reader.SetSource(FrameWindow(), 0, 0);
    for (const RECT& region :
         {huge, everything, RECT{0, 0, INT_MAX - 1, 5}, RECT{0, 0, 5, INT_MAX - 1}, RECT{10, 5, 9, 4}}) {
        EXPECT_EQ("", Printable(reader.ReadNumber(region, kBlack, kWhite, false, 65, 1, true))) << Str(region);
    }
}

// ---------------------------------------------------------------------------
// The image buffer

DWORD RandomImageSide(std::mt19937& rng)
{
    // Sides of 0, just past INT_MAX, the last few DWORD values (negative as an int), 65536 to
    // 131072, or six times in ten a small side from 1 to 40.
    switch (Uniform(rng, 0, 9)) {
    case 0: return 0;
    case 1: return 0x80000000u + DWORD(Uniform(rng, 0, 1000));
    case 2: return 0xFFFFFFFFu - DWORD(Uniform(rng, 0, 5));  // a negative int
    case 3: return 0x10000u + DWORD(Uniform(rng, 0, 0x10000));
    default: return DWORD(Uniform(rng, 1, 40));
    }
}

// What Create must say about a size and depth: NULL for a refused size, else
// the text of the refusal.
struct ImageSize {
    // Expected depth after rounding, palette entries, bytes per row and total block size, kept in
    // 64 bits so an overflowing size is still seen.
    DWORD depth;
    DWORD colors;
    unsigned long long stride;
    unsigned long long block;
    const char* refusal;
};

ImageSize ExpectedImage(DWORD w, DWORD h, DWORD bpp)
{
    ImageSize s;
    // Depth rounds up to 1, 4 or 8; anything above 8, such as 16, 32, 33 or 0xFFFFFFFF, becomes
    // 24, and 0 becomes 1.
    s.depth = bpp <= 1 ? 1 : bpp <= 4 ? 4 : bpp <= 8 ? 8 : 24;
    // 2, 16 or 256 palette entries for the indexed depths, none for 24.
    s.colors = s.depth == 24 ? 0 : 1u << s.depth;
    // Rows are padded to 4 bytes: 5 pixels at 4 bits give (20 + 31) / 32 x 4 = 4 bytes, and at 24
    // bits (120 + 31) / 32 x 4 = 16 bytes.
    s.stride = (static_cast<unsigned long long>(w) * s.depth + 31) / 32 * 4;
    // A 40-byte header, 4 bytes per palette entry, then the rows: 5 x 3 at 4 bits gives 40 + 64 +
    // 12 = 116.
    s.block = 40 + 4ull * s.colors + s.stride * h;
    // A zero side is refused first; otherwise a side beyond INT_MAX or a block that does not fit
    // in 32 bits is refused as too large.
    s.refusal = w == 0 || h == 0 ? "CxImage::Create : width and height must be greater than zero"
                : w > 0x7FFFFFFFu || h > 0x7FFFFFFFu || s.block > 0xFFFFFFFFull ? "CxImage::Create : image too large"
                                                                                : nullptr;
    return s;
}

void ImageBufferCase(std::uint32_t seed, int n)
{
    // Test number 8: one CxImage per case, made with a random size and depth.
    std::mt19937 rng = CaseRandom(seed, 8, n);
    // Nine times in ten one of the listed depths, including 0, in-between values and ones above
    // 32; otherwise 0xFFFFFFFF.
    const DWORD bpp = Chance(rng, 90) ? DWORD(OneOf(rng, {0, 1, 2, 4, 5, 8, 16, 24, 32, 33})) : 0xFFFFFFFFu;
    DWORD w = RandomImageSide(rng);
    DWORD h = RandomImageSide(rng);
    // Images that would be made stay small: a large one becomes one too large
    // to be made at all.
    if (!ExpectedImage(w, h, bpp).refusal && ExpectedImage(w, h, bpp).block > (4u << 20))
        h = 0x80000000u;
    SCOPED_TRACE(Replay(seed, n) + ": Create(" + std::to_string(w) + ", " + std::to_string(h) + ", " +
                 std::to_string(bpp) + ")");
    const ImageSize want = ExpectedImage(w, h, bpp);

    CxImage image;
    void* made = image.Create(w, h, bpp);
    if (want.refusal) {
        EXPECT_EQ(nullptr, made);
        EXPECT_STREQ(want.refusal, image.GetLastError());
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(nullptr, image.GetBits(0));
        // A refused image must read as zeros and NULL at any coordinate and give no bitmap.
        const int x = Uniform(rng, -3, 3), y = Uniform(rng, -3, 3);
        const RGBQUAD c = image.GetPixelColor(x, y);
        EXPECT_EQ(0, c.rgbBlue + c.rgbGreen + c.rgbRed);
        EXPECT_EQ(0, image.GetPixelIndex(x, y));
        EXPECT_EQ(nullptr, image.MakeBitmap());
        return;
    }
    ASSERT_NE(nullptr, made) << image.GetLastError();
    ASSERT_EQ(want.depth, image.GetBpp());
    ASSERT_EQ(want.stride, image.GetEffWidth());
    ASSERT_EQ(want.block, image.GetSize());
    const size_t stride = size_t(want.stride);
    const int depth = int(want.depth);
    // Fills every row with one random byte, so each pixel starts with a known value for the shadow
    // copy below.
    std::memset(image.GetBits(0), Uniform(rng, 0, 255), stride * h);
    RGBQUAD* palette = image.GetPalette();
    // Only indexed depths have a palette; it is filled with random colours and alpha 0.
    ASSERT_EQ(want.colors != 0, palette != nullptr);
    for (DWORD i = 0; i < want.colors; ++i)
        palette[i] = RGBQUAD{BYTE(Uniform(rng, 0, 255)), BYTE(Uniform(rng, 0, 255)), BYTE(Uniform(rng, 0, 255)), 0};

    // GetBits of a row: NULL past the last row.
    for (int k = 0; k < 4; ++k) {
        // Rows range over the image and up to two past its end, or sit among the last DWORD
        // values; the unsigned compare row < h makes all of those expect NULL.
        const DWORD row =
            Chance(rng, 70) ? DWORD(Uniform(rng, 0, int(h) + 2)) : 0xFFFFFFFFu - DWORD(Uniform(rng, 0, 2));
        const BYTE* expected = row < h ? image.GetBits(0) + size_t(row) * stride : nullptr;
        EXPECT_EQ(static_cast<const void*>(expected), static_cast<const void*>(image.GetBits(row))) << "row " << row;
    }

    // Pixels written and read at random places, inside or anywhere outside,
    // against a copy of the rows kept here.
    std::vector<BYTE> shadow(image.GetBits(0), image.GetBits(0) + stride * h);
    // The bits of one index: 1 for depth 1, 15 for 4, 255 for 8.
    const int mask = depth == 24 ? 0 : int(want.colors) - 1;
    // The byte holding pixel x: at depth 4, x = 5 lies in byte 20 / 8 = 2.
    auto byteOf = [&](int x, int y) -> BYTE& { return shadow[size_t(y) * stride + size_t(x) * depth / 8]; };
    // Pixels fill each byte from the high bits down: at depth 4, x = 4 shifts by 4 and x = 5 by 0;
    // at depth 1, x = 3 shifts by 4.
    auto shiftOf = [&](int x) { return depth == 8 ? 0 : 8 - depth - (x * depth) % 8; };
    auto indexAt = [&](int x, int y) { return (byteOf(x, y) >> shiftOf(x)) & mask; };
    // 24-bit rows hold blue, green, red; indexed pixels are looked up in the palette written
    // above.
    auto colourAt = [&](int x, int y) {
        if (depth == 24) {
            const BYTE* p = &shadow[size_t(y) * stride + size_t(x) * 3];
            return RGB(p[2], p[1], p[0]);
        }
        const RGBQUAD q = palette[indexAt(x, y)];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    // Four times in six a coordinate inside; otherwise within 50 of the edges or one of -1,
    // INT_MIN, INT_MAX and the size itself.
    auto coordinate = [&](DWORD size) {
        switch (Uniform(rng, 0, 5)) {
        case 0: return OneOf(rng, {-1, INT_MIN, INT_MAX, int(size)});
        case 1: return Uniform(rng, -50, int(size) + 50);
        default: return Uniform(rng, 0, int(size) - 1);
        }
    };
    for (int k = 0; k < 20; ++k) {
        const int x = coordinate(w);
        const int y = coordinate(h);
        SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
        // The casts to DWORD are reached only after both coordinates are known not to be negative.
        const bool inside = x >= 0 && y >= 0 && DWORD(x) < w && DWORD(y) < h;
        EXPECT_EQ(inside, image.IsInside(x, y));
        const COLORREF c = RandomColor(rng);
        const BYTE index = BYTE(Uniform(rng, 0, 255));
        if (depth == 24) {
            image.SetPixelColor(x, y, c);
            if (inside) {
                BYTE* p = &shadow[size_t(y) * stride + size_t(x) * 3];
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
            }
        } else {
            image.SetPixelIndex(x, y, index);
            // Clears and sets only this pixel's bits, keeping its neighbours in the same byte.
            if (inside)
                byteOf(x, y) = BYTE((byteOf(x, y) & ~(mask << shiftOf(x))) | ((index & mask) << shiftOf(x)));
        }
        // Writes outside must leave the buffer unchanged, and writes inside must change only the
        // pixel's own bits.
        ASSERT_EQ(0, std::memcmp(shadow.data(), image.GetBits(0), shadow.size())) << "a write went astray";
        // Outside, an image without background gives its bottom-left pixel,
        // and the raw first byte of the rows for an index.
        const RGBQUAD got = image.GetPixelColor(x, y, false);
        // Row 0 of the buffer is what the existing comment calls the bottom-left pixel.
        EXPECT_EQ(inside ? colourAt(x, y) : colourAt(0, 0), RGB(got.rgbRed, got.rgbGreen, got.rgbBlue));
        if (depth != 24) {
            EXPECT_EQ(inside ? indexAt(x, y) : shadow[0], image.GetPixelIndex(x, y));
        }
        EXPECT_EQ(0, image.AlphaGet(x, y));
    }
    // A ghost reads the same pixels, owns nothing and refuses to change.
    {
        // Ghost is handed the image's address; the ghost is destroyed at the end of this block
        // while the image is used after it, so the ghost must not free the buffer.
        CxImage ghost;
        ghost.Ghost(&image);
        // w and h are at least 1 here, since refused sizes returned above.
        const int x = Uniform(rng, 0, int(w) - 1), y = Uniform(rng, 0, int(h) - 1);
        const RGBQUAD a = ghost.GetPixelColor(x, y), b = image.GetPixelColor(x, y);
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
        EXPECT_FALSE(ghost.Destroy());
        EXPECT_EQ(nullptr, ghost.Create(4, 4, 24));
    }
    ASSERT_TRUE(image.IsValid());
    // Back to a bitmap of the same size, which the caller owns.
    HBITMAP bitmap = image.MakeBitmap();
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(LONG(w), GetBitmapSize(bitmap).cx);
    EXPECT_EQ(LONG(h), GetBitmapSize(bitmap).cy);
    DeleteObject(bitmap);
}

TEST(RandomInput, ImageBufferWithRandomSizesAndPixels)
{
    RunCases(ImageBufferCase, 800);
}

TEST(RandomInput, FaultsTheRandomCasesFound)
{
    // The inputs of the fixed cases above, written out.
    const TestBitmap bitmap(Dib32, Picture(4, 3, kWhite));
    // Its only black pixel is at (3, 2), the bottom-right corner, so any area reaching that corner
    // must find it.
    const TestBitmap marked(Dib24, [] {
        Picture p(4, 3, kWhite);
        p.Set(3, 2, kBlack);
        return p;
    }());
    struct ColorCase {
        RECT area;
        int mode;
        bool inclusive;
        bool found;
        POINT point;
    };
    // Areas reaching INT_MAX, inclusive or not, must still find the corner pixel. The last area
    // ends at row 1, so the search fails and writes (-1, -1).
    const ColorCase colorCases[] = {
        {{0, 0, INT_MAX, INT_MAX}, 0, true, true, {3, 2}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, true, true, {3, 2}},
        {{3, 2, INT_MAX, 2}, 1, true, true, {3, 2}},
        {{0, 0, INT_MAX, INT_MAX}, 1, false, true, {3, 2}},
        {{0, 0, INT_MAX - 1, 1}, 0, true, false, {-1, -1}},
    };
    for (const ColorCase& c : colorCases) {
        POINT p = kUntouched;
        EXPECT_EQ(c.found, FindColorPixel(marked.get(), kBlack, &p, c.area, c.mode, 0, c.inclusive))
            << Str(c.area) << (c.inclusive ? " inclusive" : "");
        EXPECT_EQ(Str(c.point), Str(p)) << Str(c.area) << (c.inclusive ? " inclusive" : "");
    }

    // Only bitmaps are cut: any other GDI object gives no crop.
    const TestBitmap pen(PenHandle, Picture(2, 2, kWhite));
    const TestBitmap brush(BrushHandle, Picture(2, 2, kWhite));
    for (const TestBitmap* source : {&pen, &brush}) {
        HBITMAP crop = reinterpret_cast<HBITMAP>(1);
        EXPECT_FALSE(CropBitmap(source->get(), RECT{0, 0, 3, 3}, &crop)) << KindName(source->kind());
        EXPECT_EQ(nullptr, crop) << KindName(source->kind());
        const SnapshotScope scope(source->get());
        crop = reinterpret_cast<HBITMAP>(1);
        CaptureRegion(FrameWindow(), RECT{0, 0, 3, 3}, &crop, false);
        EXPECT_EQ(nullptr, crop) << KindName(source->kind());
    }
    // A real bitmap with the same area does crop, showing that the refusals above come from the
    // handle's kind.
    HBITMAP crop = nullptr;
    EXPECT_TRUE(CropBitmap(bitmap.get(), RECT{0, 0, 3, 3}, &crop));
    EXPECT_NE(nullptr, crop);
    DeleteObject(crop);

    // Sizes that overflowed 32 bits: the square of a difference past 46340, a
    // rectangle reversed across the whole range that came out a few pixels
    // wide, and an area wider than an int that came out empty.
    EXPECT_FLOAT_EQ(2147484537.0f, PointDistance(-2147483627, 2147483646, 910, 2147483646));
    POINT point = kUntouched;
    std::srand(1);
    // Columns span all of int, yet the rows are only -13 and -12, since bottom is exclusive.
    EXPECT_TRUE(PickClickPoint(RECT{INT_MIN, -13, INT_MAX, -11}, &point));
    EXPECT_TRUE(point.y == -13 || point.y == -12) << Str(point);
    point = kUntouched;
    // Reversed across the whole range: right - left wraps to a small positive value in 32 bits,
    // yet the call must refuse and leave point untouched.
    EXPECT_FALSE(PickClickPoint(RECT{INT_MAX, 0, INT_MIN + 2, 1}, &point));
    EXPECT_EQ(Str(kUntouched), Str(point));
    // The same reversed columns as a resource part must give no bitmap.
    HBITMAP part = LoadResourceBitmapPart(INT_MAX, 1, INT_MIN + 2, 1, IDB_TEST_PATTERN);
    EXPECT_EQ(nullptr, part);
    if (part)
        DeleteObject(part);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap.get());
    // Rows reversed across the whole range; CaptureDCRect must refuse and store NULL.
    const RECT reversed = {3, INT_MAX, 15, INT_MIN + 3};
    HBITMAP copy = reinterpret_cast<HBITMAP>(1);
    EXPECT_FALSE(CaptureDCRect(dc, &reversed, &copy));
    EXPECT_EQ(nullptr, copy);
    if (copy && copy != reinterpret_cast<HBITMAP>(1))
        DeleteObject(copy);
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(RandomInput, TheGdiObjectCountSeesABitmapComeAndGo)
{
    // The leak checks above rest on this count.
    HBITMAP warm = CreateBitmap(1, 1, 1, 32, nullptr);
    DeleteObject(warm);
    const int before = LiveGdiObjects();
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    ASSERT_NE(nullptr, bitmap);
    // The count must rise by exactly one for one live bitmap and fall back after DeleteObject.
    EXPECT_EQ(before + 1, LiveGdiObjects());
    DeleteObject(bitmap);
    EXPECT_EQ(before, LiveGdiObjects());
}

}  // namespace
