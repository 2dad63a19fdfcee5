// The game's look has no false positives: each screen of the simulator,
// rendered as the reader captures it, is searched with the reader's own
// template search, rectangles and tolerances.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>

#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/TemplateSearch.h"
#include "primitives/TextRecog.h"
#include "tests/tools/LookFixture.h"

using namespace looktest;
using gamesim::Screen;

namespace {

// Window coordinates of the game-area origin of every screen.
POINT WindowOrigin()
{
    const gamesim::FrameGeometry& f = TestLayout().frame;
    return POINT{f.originX + gamesim::kBorder, f.originY + gamesim::kChromeTop};
}

HBITMAP RenderBrowser(const Screen& s, int width = kWindowWidth, int height = kWindowHeight,
                      gamesim::Numbers numbers = gamesim::Numbers())
{
    return gamesim::RenderBrowser(s, width, height, TestArt(), numbers);
}

TEST(Look, LayoutHasScreensAndStates)
{
    const gamesim::Layout& layout = TestLayout();
    ASSERT_GE(layout.screens.size(), 20u);
    for (const Screen& s : layout.screens) {
        ASSERT_EQ(s.states.count("default"), 1u) << s.name;
        for (const auto& st : s.states)
            EXPECT_EQ(st.second.size(), 44u) << s.name << " " << st.first;
    }
}

// Each element's detector, run as the reader runs it, finds exactly the
// elements the screen shows, by the template that the screen was drawn for;
// where an element is not shown, none of its templates is found in any of its
// rectangles.
TEST(Look, ElementTemplatesFoundOnlyWhereShown)
{
    for (const Screen& s : TestLayout().screens) {
        struct Surface {
            const char* what;
            HBITMAP bitmap;
            POINT origin;
        };
        std::vector<Surface> surfaces = {{"page", RenderBrowser(s), WindowOrigin()}};
        if (!s.promptKind.empty())
            surfaces.push_back({"prompt", gamesim::RenderPrompt(s, TestArt()), POINT{1, 1}});
        for (const Surface& surface : surfaces) {
            SnapshotScope scope(surface.bitmap);
            // On a prompt screen the prompt window holds the shown elements; the
            // page behind it shows none.
            bool holdsShown = s.promptKind.empty() || std::string(surface.what) == "prompt";
            for (int e : TemplateElements()) {
                auto shown = s.shows.find(e);
                bool expected = holdsShown && shown != s.shows.end();
                POINT hit{};
                int first = FirstFound(ElementSearches(e), surface.origin.x, surface.origin.y, &hit);
                if (expected) {
                    EXPECT_EQ(first, shown->second) << s.name << "/" << surface.what << " element " << e;
                    continue;
                }
                for (const Search& search : ElementSearches(e))
                    for (int id : search.templates) {
                        RECT area{surface.origin.x + search.rect.left, surface.origin.y + search.rect.top,
                                  surface.origin.x + search.rect.right, surface.origin.y + search.rect.bottom};
                        POINT p{-1, -1};
                        EXPECT_FALSE(Find(id, area, search.tolerance, &p))
                            << s.name << "/" << surface.what << ": template " << id << " of element " << e
                            << " found at " << p.x << "," << p.y;
                    }
            }
            // element 39: a pixel of exactly pure red in its rectangle
            RECT red{surface.origin.x + 265, surface.origin.y - 44, surface.origin.x + 305, surface.origin.y - 28};
            int reds = CountColorInWindow(StandInWindow(), RGB(255, 0, 0), red, 0);
            EXPECT_EQ(reds > 0, holdsShown && s.shows.count(39) == 1)
                << s.name << "/" << surface.what << " red " << reds;
        }
    }
}

// Every anchor, at its own tolerance, over the whole window, is found only
// on the screens meant to be found by it, and gives the origin; the origin
// does not depend on the size of the page either.
TEST(Look, AnchorsFindOnlyTheirScreensAtTheOrigin)
{
    const SIZE sizes[] = {{kWindowWidth, kWindowHeight}, {1000, 760}};
    for (const SIZE& size : sizes)
        for (const Screen& s : TestLayout().screens) {
            SnapshotScope scope(RenderBrowser(s, size.cx, size.cy));
            RECT whole{0, 0, size.cx - 1, size.cy - 1};
            for (int edge : {998, 997, 996}) {
                POINT p{-1, -1};
                bool found = Find(edge, whole, 35, &p) && ButtonEdgeTestsPass(p);
                EXPECT_EQ(found, s.anchor == edge) << s.name << " edge " << edge << " at " << p.x << "," << p.y;
                if (found) {
                    EXPECT_EQ(p.x, WindowOrigin().x) << s.name;
                    EXPECT_EQ(p.y, WindowOrigin().y) << s.name;
                }
            }
            for (const Anchor& a : Anchors()) {
                POINT p{-1, -1};
                bool found = Find(a.id, whole, a.tolerance, &p);
                EXPECT_EQ(found, s.anchor == a.id) << s.name << " anchor " << a.id << " at " << p.x << "," << p.y;
                if (found) {
                    EXPECT_EQ(p.x + a.originFromHit.x, WindowOrigin().x) << s.name << " anchor " << a.id;
                    EXPECT_EQ(p.y + a.originFromHit.y, WindowOrigin().y) << s.name << " anchor " << a.id;
                }
            }
        }
}

// The six search regions of the game-area search: whichever finds an anchor,
// the origin is the same, and at least one finds it.
TEST(Look, OriginSameInEverySearchRegion)
{
    const int W = kWindowWidth, H = kWindowHeight;
    const RECT regions[] = {{0, 0, W / 2, H / 2}, {W / 2, 0, W, H / 2},           {0, H / 2, W / 2, H},
                            {W / 2, H / 2, W, H}, {W / 2 - 30, 0, W / 2 + 30, H}, {0, H / 2 - 30, W, H / 2 + 30}};
    for (const Screen& s : TestLayout().screens) {
        SnapshotScope scope(RenderBrowser(s));
        int regionsFinding = 0;
        for (const RECT& region : regions) {
            POINT origin{0, 0};
            bool found = false;
            for (int edge : {998, 997, 996}) {
                POINT p{};
                if (Find(edge, region, 35, &p)) {
                    if (ButtonEdgeTestsPass(p)) {
                        origin = p;
                        found = true;
                    }
                    break;
                }
            }
            for (size_t i = 0; !found && i < Anchors().size(); ++i) {
                POINT p{};
                if (Find(Anchors()[i].id, region, Anchors()[i].tolerance, &p)) {
                    origin = POINT{p.x + Anchors()[i].originFromHit.x, p.y + Anchors()[i].originFromHit.y};
                    found = true;
                }
            }
            if (!found)
                continue;
            ++regionsFinding;
            EXPECT_EQ(origin.x, WindowOrigin().x) << s.name << " region " << region.left << "," << region.top;
            EXPECT_EQ(origin.y, WindowOrigin().y) << s.name << " region " << region.left << "," << region.top;
        }
        EXPECT_GE(regionsFinding, 1) << s.name;
    }
}

TEST(Look, HomeIconInTheRightStrip)
{
    const SIZE sizes[] = {{kWindowWidth, kWindowHeight}, {1000, 760}, {873, 750}};
    for (const SIZE& size : sizes)
        for (const Screen& s : TestLayout().screens) {
            SnapshotScope scope(RenderBrowser(s, size.cx, size.cy));
            POINT p{-1, -1};
            bool found = FindResourceBitmapFuzzyInWindow(StandInWindow(), 988, &p, RECT{size.cx - 55, 70, size.cx, 375},
                                                         false, false, 15);
            EXPECT_TRUE(found) << s.name << " at width " << size.cx;
        }
}

// The piece scan: five markers, the upper row first, each row left to right.
TEST(Look, PieceMarkersFoundInOrder)
{
    const Screen* s = TestLayout().Find("pieces");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->pieces.size(), 5u);
    SnapshotScope scope(RenderBrowser(*s));
    POINT o = WindowOrigin();
    HBITMAP region = nullptr;
    CaptureRegion(StandInWindow(), RECT{o.x - 110, o.y - 298, o.x + 293, o.y - 97}, &region, false);
    ASSERT_NE(region, nullptr);
    std::vector<POINT> found;
    colorTolerance = 15;
    POINT c{};
    while (found.size() < 10 && FindResourceBitmapInBitmap(region, 198, &c)) {
        found.push_back(POINT{c.x + o.x - 110, c.y + o.y - 298});
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, region);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy)
                    SetPixel(dc, c.x + dx, c.y + dy, RGB(0, 255, 0));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    colorTolerance = 25;
    DeleteObject(region);
    ASSERT_EQ(found.size(), s->pieces.size());
    const POINT page{gamesim::kBorder, gamesim::kChromeTop};
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].x, s->pieces[i].x + page.x) << "piece " << i;
        EXPECT_EQ(found[i].y, s->pieces[i].y + page.y) << "piece " << i;
    }
}

// The end-of-game numbers, in the game's digits, read back by the digit
// reader from their rectangles.
TEST(Look, EndOfGameNumbersRead)
{
    struct Case {
        int score;
        int tokens;
    };
    const Case cases[] = {{1234, 56}, {1450, 12}, {980, 7}, {1234567890 % 100000000, 0}};
    for (const char* name : {"gameover", "gameover_997", "gameover_grey"}) {
        const Screen* s = TestLayout().Find(name);
        ASSERT_NE(s, nullptr);
        for (const Case& c : cases) {
            gamesim::Numbers n;
            n.score = c.score;
            n.tokens = c.tokens;
            SnapshotScope scope(RenderBrowser(*s, kWindowWidth, kWindowHeight, n));
            POINT o = WindowOrigin();
            TextRecog text;
            text.SetSource(StandInWindow(), o.x, o.y);
            int score = TextRecog::ToInt(text.ReadNumber(RECT{o.x - 44, o.y - 355, o.x + 56, o.y - 339}, RGB(0, 0, 0),
                                                         RGB(255, 255, 255), false, 65, 1, true));
            int tokens = TextRecog::ToInt(text.ReadNumber(RECT{o.x - 41, o.y - 335, o.x + 51, o.y - 319}, RGB(0, 0, 0),
                                                          RGB(255, 255, 255), false, 65, 1, true));
            EXPECT_EQ(score, c.score) << name;
            EXPECT_EQ(tokens, c.tokens) << name;
        }
    }
}

// Together the screens show every detected element and every anchor row, and
// the states written down agree with what each screen shows.
TEST(Look, ScreensCoverEveryElementAndAnchor)
{
    std::set<int> elements, anchors, templates;
    for (const Screen& s : TestLayout().screens) {
        anchors.insert(s.anchor);
        for (const auto& e : s.shows) {
            elements.insert(e.first);
            templates.insert(e.second);
        }
        const std::string& state = s.states.at("default");
        for (int i = 0; i < 44; ++i) {
            if (state[i] == 'X') {
                EXPECT_EQ(s.shows.count(i), 1u) << s.name << " element " << i;
            }
        }
    }
    for (int e : TemplateElements())
        EXPECT_EQ(elements.count(e), 1u) << "element " << e;
    EXPECT_EQ(elements.count(39), 1u);
    for (int a : {998, 997, 996, 157, 994, 224, 173, 190, 192, 195, 191})
        EXPECT_EQ(anchors.count(a), 1u) << "anchor " << a;
    for (int e : TemplateElements())
        for (const Search& search : ElementSearches(e))
            for (int id : search.templates)
                EXPECT_EQ(templates.count(id), 1u) << "template " << id << " of element " << e << " on no screen";
}

}  // namespace
