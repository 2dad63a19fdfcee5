// Template search benchmark. Prints, as medians of interleaved repetitions:
// - the exact scan on image buffers already filled (848 x 600 page, 33 x 28
//   icon, tight and loose needle, present and absent),
// - the whole FindBitmap call from bitmap handles (conversion included) and
//   the conversion alone,
// - the fuzzy scan (15 % of a 23 x 23 needle in a 55 x 305 strip) beside the
//   plain raster-order loop over the same needle,
// - the floor: one pass reading every byte of the haystack.
// Every line: "bench: <case> median_us=<n> floor_ratio=<r>" (the ratio to the
// floor of the 848 x 600 haystack, also for the smaller fuzzy strip); the last
// line gives the worst floor_ratio of the exact scans. Each scan starts with
// its haystack in the caches, as it does right after the conversion in the
// real call. Run it with bench/run.sh.
#include <windows.h>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define BENCH_SSE2 1
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "primitives/CxImage.h"
#include "primitives/TemplateScan.h"
#include "primitives/TemplateSearch.h"
#include "tests/primitives/TestWindow.h"

namespace {

const int kRepetitions = 41;
const COLORREF kPage = RGB(236, 230, 218);

// A picture in memory, top row first.
struct Picture {
    int width;
    int height;
    std::vector<COLORREF> pixels;
    Picture(int w, int h, COLORREF fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    COLORREF& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    COLORREF at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    Picture Cut(int left, int top, int w, int h) const
    {
        Picture part(w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                part.at(x, y) = at(left + x, top + y);
        return part;
    }
    void Paste(const Picture& p, int left, int top)
    {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                at(left + x, top + y) = p.at(x, y);
    }
};

// A button-like icon: dark border, a filled body with a vertical shade and a
// light diamond in the middle.
Picture Icon(int w, int h, int hue)
{
    Picture icon(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const int dx = std::abs(2 * x - (w - 1)), dy = std::abs(2 * y - (h - 1));
            COLORREF c;
            if (border)
                c = RGB(60 + hue / 4, 40, 30);
            else if (dx * h + dy * w < w * h / 2)
                c = RGB(250, 245, 200 + hue % 40);
            else
                c = RGB(200 - y * 2, (hue * 37) & 0xFF, 40 + hue);
            icon.at(x, y) = c;
        }
    return icon;
}

// An 848 x 600 game page: a header bar, panels with text, a board with a
// smooth gradient, and a scatter of icons of other colours.
Picture Page(std::mt19937& random, bool withTarget, const Picture& target, int targetX, int targetY)
{
    Picture page(848, 600, kPage);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 848; ++x)
            page.at(x, y) = RGB(40, 60, 110);
    for (int y = 60; y < 460; ++y)
        for (int x = 40; x < 440; ++x)
            page.at(x, y) = RGB(120 + (x - 40) / 4, 160 + (y - 60) / 8, 90 + (x + y) / 16);
    auto rect = [&](int l, int t, int w, int h, COLORREF fill, COLORREF edge) {
        for (int y = t; y < t + h; ++y)
            for (int x = l; x < l + w; ++x)
                page.at(x, y) = (x == l || y == t || x == l + w - 1 || y == t + h - 1) ? edge : fill;
    };
    rect(470, 60, 340, 180, RGB(250, 250, 250), RGB(180, 180, 180));
    rect(470, 260, 340, 200, RGB(250, 250, 250), RGB(180, 180, 180));
    rect(40, 480, 700, 60, RGB(245, 240, 230), RGB(190, 180, 170));
    // Text: small dark glyph blobs in the panels and a light one in the header.
    auto text = [&](int l, int t, int r, int b, COLORREF ink) {
        for (int line = t; line + 9 < b; line += 14)
            for (int x = l; x + 6 < r; x += 7)
                for (int k = 0; k < 12; ++k)
                    page.at(x + int(random() % 5), line + int(random() % 8)) = ink;
    };
    text(480, 70, 800, 230, RGB(30, 30, 30));
    text(480, 270, 800, 450, RGB(30, 30, 30));
    text(50, 490, 730, 535, RGB(60, 50, 40));
    text(10, 10, 400, 35, RGB(255, 255, 255));
    // Other icons: same shape, other colours, on the board and the page.
    for (int k = 0; k < 24; ++k) {
        const int x = 50 + int(random() % 740), y = 45 + int(random() % 480);
        if (withTarget && x + 40 > targetX && y + 34 > targetY)
            continue;
        page.Paste(Icon(target.width, target.height, 40 + 5 * k), x, y);
    }
    if (withTarget)
        page.Paste(target, targetX, targetY);
    return page;
}

void Fill(CxImage& image, const Picture& p)
{
    image.Create(DWORD(p.width), DWORD(p.height), 24);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            image.SetPixelColor(x, p.height - 1 - y, p.at(x, y));
}

// A bitmap in the display's format, as a crop of the screen snapshot is.
HBITMAP DisplayBitmap(const Picture& p)
{
    return testwin::MakeDisplayBitmap(p.width, p.height, [&p](int x, int y) { return p.at(x, y); });
}

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1e6 / double(frequency.QuadPart);
}

struct Case {
    std::string name;
    std::function<void()> run;
    bool exactScan;
    std::vector<double> times;
    // Read (untimed) just before each run: in the real call the conversion has
    // just written the haystack, so the scans and the floor start from warm
    // caches rather than from whatever the previous case left.
    const CxImage* warm = nullptr;
};

volatile uint64_t sink;

// One pass reading every byte (16 at a time where SSE2 is there).
void ReadEveryByte(const CxImage& image)
{
    const BYTE* p = image.GetBits(0);
    const size_t n = image.GetHeader().biSizeImage;
    uint64_t total = 0;
    size_t i = 0;
#ifdef BENCH_SSE2
    __m128i sum = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16)
        sum = _mm_add_epi64(
            sum, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), _mm_setzero_si128()));
    uint64_t halves[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), sum);
    total = halves[0] + halves[1];
#endif
    for (; i < n; ++i)
        total += p[i];
    sink = total;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int failures = 0;

void Check(const char* what, bool found, POINT p, bool expectFound, POINT expected)
{
    if (found != expectFound || (found && (p.x != expected.x || p.y != expected.y))) {
        std::printf("bench: WRONG ANSWER %s: found %d at (%ld, %ld), expected %d at (%ld, %ld)\n", what, found,
                    long(p.x), long(p.y), expectFound, long(expected.x), long(expected.y));
        ++failures;
    }
}

}  // namespace

int main()
{
    std::mt19937 random(20261212);
    const Picture icon = Icon(33, 28, 7);
    const int targetX = 848 - 33 - 14, targetY = 600 - 28 - 12;
    const Picture present = Page(random, true, icon, targetX, targetY);
    std::mt19937 sameRandom(20261212);
    const Picture absent = Page(sameRandom, false, icon, targetX, targetY);
    // Tight: the icon itself, its first pixel (the border) unlike the page.
    // Loose: the same icon cut with two pixels of the page on its top and left.
    const Picture tight = present.Cut(targetX, targetY, 33, 28);
    const Picture loose = present.Cut(targetX - 2, targetY - 2, 33, 28);

    CxImage hayPresent, hayAbsent, tightImage, looseImage;
    Fill(hayPresent, present);
    Fill(hayAbsent, absent);
    Fill(tightImage, tight);
    Fill(looseImage, loose);
    const HBITMAP hayPresentBitmap = DisplayBitmap(present);
    const HBITMAP hayAbsentBitmap = DisplayBitmap(absent);
    const HBITMAP tightBitmap = DisplayBitmap(tight);
    const HBITMAP looseBitmap = DisplayBitmap(loose);

    // The fuzzy strip: a 55 x 305 column at the page's right edge with a
    // 23 x 23 home icon (its corner pixels spoilt) near the bottom.
    const Picture home = Icon(23, 23, 90);
    Picture strip = Page(random, false, icon, 0, 0).Cut(848 - 55, 0, 55, 305);
    Picture stripAbsent = strip;
    Picture shownHome = home;
    for (int k = 0; k < 60; ++k)  // fewer than 79 failing pixels
        shownHome.at(int(random() % 23), int(random() % 23)) = RGB(0, 128, 255);
    strip.Paste(shownHome, 20, 270);
    CxImage stripImage, stripAbsentImage, homeImage;
    Fill(stripImage, strip);
    Fill(stripAbsentImage, stripAbsent);
    Fill(homeImage, home);
    const int allowance = FuzzyAllowance(23, 23, 15);

    const int tol = colorTolerance;
    const POINT presentAt = {targetX, targetY};
    const POINT loosePresentAt = {targetX - 2, targetY - 2};
    const POINT none = {0, 0};
    const POINT centre = {targetX + 16, targetY + 14};
    const POINT looseCentre = {targetX - 2 + 16, targetY - 2 + 14};

    std::vector<Case> cases;
    auto scan = [&](const char* name, const CxImage& hay, const CxImage& needle, bool expect, POINT at, bool exactScan,
                    bool plain) {
        cases.push_back({name,
                         [&, name, expect, at, plain] {
                             POINT p = {0, 0};
                             const bool found =
                                 plain ? ScanExactPlain(hay, needle, tol, &p) : ScanExact(hay, needle, tol, &p);
                             Check(name, found, p, expect, at);
                         },
                         exactScan,
                         {},
                         &hay});
    };
    scan("scan_tight_present", hayPresent, tightImage, true, presentAt, true, false);
    scan("scan_tight_absent", hayAbsent, tightImage, false, none, true, false);
    scan("scan_loose_present", hayPresent, looseImage, true, loosePresentAt, true, false);
    scan("scan_loose_absent", hayAbsent, looseImage, false, none, true, false);
    scan("plain_scan_tight_absent", hayAbsent, tightImage, false, none, false, true);
    scan("plain_scan_loose_absent", hayAbsent, looseImage, false, none, false, true);
    auto whole = [&](const char* name, HBITMAP hay, HBITMAP needle, bool expect, POINT at) {
        cases.push_back({name,
                         [=] {
                             POINT p = {0, 0};
                             Check(name, FindBitmap(hay, needle, &p), p, expect, at);
                         },
                         false,
                         {}});
    };
    whole("call_tight_present", hayPresentBitmap, tightBitmap, true, centre);
    whole("call_tight_absent", hayAbsentBitmap, tightBitmap, false, none);
    whole("call_loose_present", hayPresentBitmap, looseBitmap, true, looseCentre);
    whole("call_loose_absent", hayAbsentBitmap, looseBitmap, false, none);
    cases.push_back({"call_conversion_only",
                     [&] {
                         CxImage a, b;
                         a.CreateFromHBITMAP(hayAbsentBitmap);
                         b.CreateFromHBITMAP(tightBitmap);
                     },
                     false,
                     {}});
    auto fuzzy = [&](const char* name, const CxImage& hay, bool expect, POINT at, bool plain) {
        cases.push_back({name,
                         [&, name, expect, at, plain] {
                             POINT p = {0, 0};
                             const bool found = plain ? ScanFuzzyPlain(hay, homeImage, tol, allowance, &p)
                                                      : ScanFuzzy(hay, homeImage, tol, allowance, &p);
                             Check(name, found, p, expect, at);
                         },
                         false,
                         {},
                         &hay});
    };
    fuzzy("fuzzy_present", stripImage, true, POINT{20, 270}, false);
    fuzzy("fuzzy_absent", stripAbsentImage, false, none, false);
    fuzzy("plain_fuzzy_present", stripImage, true, POINT{20, 270}, true);
    fuzzy("plain_fuzzy_absent", stripAbsentImage, false, none, true);
    cases.push_back({"floor_read_every_byte", [&] { ReadEveryByte(hayAbsent); }, false, {}, &hayAbsent});

    // One processor and a high priority: fewer migrations and interruptions
    // while other work runs on the machine.
    SetThreadAffinityMask(GetCurrentThread(), 1);
    SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    for (int round = 0; round < 3; ++round)  // warm caches and code
        for (Case& c : cases)
            c.run();
    // Interleaved, in a new random order every round, so that no case always
    // follows the same neighbour: what the previous case left in the caches
    // differs, and a fixed order would favour some cases over others.
    std::vector<size_t> order(cases.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::mt19937 shuffle(7);
    for (int round = 0; round < kRepetitions; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (size_t k : order) {
            Case& c = cases[k];
            if (c.warm)
                ReadEveryByte(*c.warm);
            const double start = Now();
            c.run();
            c.times.push_back(Now() - start);
        }
    }

    const double floor = Median(cases.back().times);  // floor_read_every_byte
    double worst = 0;
    double fuzzyMedian[2] = {0, 0}, plainFuzzyMedian[2] = {0, 0};
    for (const Case& c : cases) {
        const double median = Median(c.times);
        std::printf("bench: %s median_us=%.1f floor_ratio=%.2f\n", c.name.c_str(), median, median / floor);
        if (c.exactScan)
            worst = std::max(worst, median / floor);
        if (c.name == "fuzzy_present")
            fuzzyMedian[0] = median;
        if (c.name == "fuzzy_absent")
            fuzzyMedian[1] = median;
        if (c.name == "plain_fuzzy_present")
            plainFuzzyMedian[0] = median;
        if (c.name == "plain_fuzzy_absent")
            plainFuzzyMedian[1] = median;
    }
    std::printf("bench: fuzzy speedup over the plain loop: present %.1fx, absent %.1fx\n",
                plainFuzzyMedian[0] / fuzzyMedian[0], plainFuzzyMedian[1] / fuzzyMedian[1]);
    std::printf("bench: worst exact scan floor_ratio=%.2f (%d repetitions)\n", worst, kRepetitions);
    DeleteObject(hayPresentBitmap);
    DeleteObject(hayAbsentBitmap);
    DeleteObject(tightBitmap);
    DeleteObject(looseBitmap);
    return failures ? 1 : 0;
}
