// Element detectors on a real window that shows the game's templates where
// each test puts them; the window is captured as a reading of the screen does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Canvas.h"
#include "primitives/TemplateSearch.h"
#include "reader/ElementRects.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

// The origin used by every fixture test. Starting rectangles are placed around it, so templates
// put there land inside the 900 by 650 canvas.
constexpr int OriginX = 250;
constexpr int OriginY = 400;

using Screen = GameScreenTestAccess;
using Detector = char (GameScreen::*)();

// Pairs an element number with its detector so a test can run a detector by number. Each detector
// answers 'X' when its element is seen and '.' when it is not.
struct DetectorEntry {
    int element;
    Detector detect;
};

// Elements 22 and 40 have no entry, nor do elements below 13 or above 42, so Run records a failure
// for those.
const DetectorEntry kDetectors[] = {
    {13, &Screen::DetectElement13}, {14, &Screen::DetectElement14}, {15, &Screen::DetectElement15},
    {16, &Screen::DetectElement16}, {17, &Screen::DetectElement17}, {18, &Screen::DetectElement18},
    {19, &Screen::DetectElement19}, {20, &Screen::DetectElement20}, {21, &Screen::DetectElement21},
    {23, &Screen::DetectElement23}, {24, &Screen::DetectElement24}, {25, &Screen::DetectElement25},
    {26, &Screen::DetectElement26}, {27, &Screen::DetectElement27}, {28, &Screen::DetectElement28},
    {29, &Screen::DetectElement29}, {30, &Screen::DetectElement30}, {31, &Screen::DetectElement31},
    {32, &Screen::DetectElement32}, {33, &Screen::DetectElement33}, {34, &Screen::DetectElement34},
    {35, &Screen::DetectElement35}, {36, &Screen::DetectElement36}, {37, &Screen::DetectElement37},
    {38, &Screen::DetectElement38}, {39, &Screen::DetectElement39}, {41, &Screen::DetectElement41},
    {42, &Screen::DetectElement42},
};

// Each element's templates, all of which must be found in the element's own rectangle.
struct ElementTemplates {
    int element;
    std::vector<WORD> ids;
};

// Element 39 is absent from this table; RedMarkNeedsExactRed checks that element with a single
// pixel instead.
const ElementTemplates kOwnRectTemplates[] = {
    {13, {995}},
    {14, {236, 237}},
    {15, {176, 184, 181, 183, 222, 223}},
    {16, {220, 221}},
    {17, {217}},
    {18, {216}},
    {19, {215}},
    {20, {214}},
    {21, {212, 213}},
    {23, {202, 203}},
    {24, {200, 201}},
    {25, {187, 188}},
    {26, {185, 186, 235}},
    {27, {178, 182}},
    {28, {168, 172}},
    {29, {167, 170}},
    {30, {166, 171, 169, 177}},
    {31, {174, 175}},
    {32, {196, 197}},
    {33, {189, 193}},
    {34, {207, 208}},
    {35, {206, 209, 238}},
    {36, {210, 234, 211}},
    {37, {179, 233, 180}},
    {38, {218, 219}},
    {41, {205}},
    {42, {204}},
};

// Uses integer halves, so (0, 0)-(5, 5) gives (2, 2).
POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string RectText(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

class ElementDetectors : public ::testing::Test {
protected:
    // Before each test, the screen is set to read from the canvas window, and its rectangles start
    // from the fixed origin.
    void SetUp() override
    {
        screen.window = canvas.hwnd();
        screen.originX = OriginX;
        screen.originY = OriginY;
        screen.InitRects();
    }
    // Detectors move rectangles when they find a template, so the rectangles are rebuilt along
    // with the white picture; otherwise one case's recentring would shift the next case's search
    // area.
    void Blank()
    {
        canvas.Fill(RECT{0, 0, 900, 650}, RGB(255, 255, 255));
        screen.InitRects();
    }
    char Run(int element)
    {
        for (const DetectorEntry& d : kDetectors) {
            if (d.element == element)
                return (screen.*d.detect)();
        }
        ADD_FAILURE() << "no detector for " << element;
        return '?';
    }
    // Returns the element's starting rectangle around the fixed origin. The EXPECT records a
    // failure for an element that has no initial box.
    RECT Initial(int element)
    {
        Box box;
        EXPECT_TRUE(InitialElementBox(element, &box));
        return box.Around(OriginX, OriginY);
    }

    Canvas canvas{900, 650};
    GameScreenTestAccess screen;
};

// From origin (1, 1) the join-no rectangle is expected at (179, 88)-(229, 121). Elements 0, 11,
// 12, 22, 40 and 43 are expected to hold DefaultElementRect.
TEST(ElementRects, InitRectsFromTheOrigin)
{
    GameScreenTestAccess screen;
    screen.originX = 1;
    screen.originY = 1;
    screen.rects[ElemPiece] = RECT{5, 5, 5, 5};
    screen.InitRects();
    EXPECT_EQ(RectText(RECT{179, 88, 229, 121}), RectText(screen.rects[ElemJoinNo]));
    for (int element : {0, 11, 12, 22, 40, 43})
        EXPECT_EQ(RectText(DefaultElementRect), RectText(screen.rects[element])) << element;
    screen.originX = 400;
    screen.originY = 400;
    screen.InitRects();
    EXPECT_EQ(RectText(RECT{671, 197, 741, 242}), RectText(screen.rects[ElemTradeOffer]));
    EXPECT_EQ(RectText(RECT{462, 71, 493, 97}), RectText(screen.rects[ElemGreyPatch]));
}

// Besides answering '.', every detector must leave the global colorTolerance at 25, so a detector
// that changes it for its search has to restore it on a miss too.
TEST_F(ElementDetectors, BlankScreenShowsNothing)
{
    Blank();
    canvas.Snapshot();
    for (const DetectorEntry& d : kDetectors) {
        EXPECT_EQ('.', (screen.*d.detect)()) << "element " << d.element;
        EXPECT_EQ(25, colorTolerance) << "after element " << d.element;
    }
}

// Each template is centred in its element's starting rectangle on a freshly blanked canvas, so
// only that template is visible. ASSERT stops at the first missing resource.
TEST_F(ElementDetectors, EveryTemplateInItsOwnRectangle)
{
    for (const ElementTemplates& e : kOwnRectTemplates) {
        for (WORD id : e.ids) {
            SCOPED_TRACE("element " + std::to_string(e.element) + " template " + std::to_string(id));
            Blank();
            const POINT at = Centre(Initial(e.element));
            ASSERT_TRUE(canvas.PutTemplate(id, at.x, at.y)) << "no bitmap resource";
            canvas.Snapshot();
            EXPECT_EQ('X', Run(e.element));
            EXPECT_EQ(25, colorTolerance);
        }
    }
}

TEST_F(ElementDetectors, TemplateOutsideItsRectangleIsNotSeen)
{
    // All seven of these elements appear in kOwnRectTemplates, so e is set for each of them; the
    // lookup loop keeps the last match.
    for (int element : {14, 16, 21, 29, 34, 35, 42}) {
        SCOPED_TRACE(element);
        Blank();
        const RECT r = Initial(element);
        const ElementTemplates* e = nullptr;
        for (const ElementTemplates& t : kOwnRectTemplates) {
            if (t.element == element)
                e = &t;
        }
        // PutTemplate centres the bitmap, so a centre at r.bottom + cy / 2 puts the template's top
        // row on r.bottom. For a height of 20, the centre is r.bottom + 10 and the top row is
        // r.bottom.
        const SIZE size = TemplateSize(e->ids[0]);
        // Just below the rectangle: one row of the template still inside is not enough.
        canvas.PutTemplate(e->ids[0], Centre(r).x, r.bottom + size.cy / 2);
        canvas.Snapshot();
        EXPECT_EQ('.', Run(element));
    }
}

// After a find, the okay rectangle is rebuilt around the point where the template was put. With
// 176 or 184 it becomes (-25, -13)-(25, 10); with 181 or 222 it becomes the wider (-25, -13)-(30,
// 12).
TEST_F(ElementDetectors, OkayIsRecentredByTheTemplateFound)
{
    struct Case {
        WORD id;
        Box box;
    };
    for (const Case c : {Case{176, {-25, -13, 25, 10}}, Case{184, {-25, -13, 25, 10}}, Case{181, {-25, -13, 30, 12}},
                         Case{222, {-25, -13, 30, 12}}}) {
        SCOPED_TRACE(c.id);
        Blank();
        const POINT p = {OriginX + 40, OriginY - 100};
        canvas.PutTemplate(c.id, p.x, p.y);
        canvas.Snapshot();
        EXPECT_EQ('X', screen.DetectElement15());
        EXPECT_EQ(RectText(c.box.Around(p)), RectText(screen.rects[ElemOkay]));
    }
}

// With p at (450, 560), the yellow panel rectangle becomes (430, 547)-(551, 572): 20 left, 101
// right, 13 up and 12 down of the template's centre.
TEST_F(ElementDetectors, YellowPanelIsRecentred)
{
    Blank();
    const POINT p = {OriginX + 200, OriginY + 160};
    canvas.PutTemplate(995, p.x, p.y);
    canvas.Snapshot();
    EXPECT_EQ('X', screen.DetectElement13());
    EXPECT_EQ(RectText(RECT{p.x - 20, p.y - 13, p.x + 101, p.y + 12}), RectText(screen.rects[ElemYellowPanel]));
}

// inOwnRect marks the template listed for the element in kOwnRectTemplates. box is where the
// element's rectangle should end up around the template after it is found.
struct PromptCase {
    int element;
    WORD id;
    bool inOwnRect;
    Box box;
};

const PromptCase kPromptCases[] = {
    {17, 217, true, {-15, -12, 15, 12}}, {17, 228, false, {-20, -12, 25, 12}}, {17, 232, false, {-15, -12, 15, 12}},
    {18, 216, true, {-35, -12, 35, 12}}, {18, 225, false, {-20, -12, 50, 12}}, {18, 229, false, {-45, -12, 25, 12}},
    {19, 215, true, {-15, -12, 15, 12}}, {19, 227, false, {-20, -12, 25, 12}}, {19, 231, false, {-20, -12, 20, 12}},
    {20, 214, true, {-35, -12, 35, 12}}, {20, 226, false, {-20, -12, 50, 12}}, {20, 230, false, {-35, -12, 35, 12}},
};

TEST_F(ElementDetectors, PromptsSearchTheWideRectangleAfterTheirOwn)
{
    for (const PromptCase& c : kPromptCases) {
        SCOPED_TRACE("element " + std::to_string(c.element) + " template " + std::to_string(c.id));
        Blank();
        // Inside the wide rectangle but well away from the element's own one.
        const POINT p = c.inOwnRect ? Centre(Initial(c.element)) : POINT{OriginX + 20, OriginY - 250};
        canvas.PutTemplate(c.id, p.x, p.y);
        canvas.Snapshot();
        EXPECT_EQ('X', Run(c.element));
        EXPECT_EQ(RectText(c.box.Around(p)), RectText(screen.rects[c.element]));
    }
}

// With nothing found, prompts 17, 19 and 20 keep WidePromptBox and play again (18) keeps
// WidePlayAgainBox, each around the origin, instead of their starting rectangles.
TEST_F(ElementDetectors, MissingPromptLeavesTheWideRectangle)
{
    Blank();
    canvas.Snapshot();
    for (int element : {17, 19, 20}) {
        EXPECT_EQ('.', Run(element));
        EXPECT_EQ(RectText(WidePromptBox.Around(OriginX, OriginY)), RectText(screen.rects[element])) << element;
    }
    EXPECT_EQ('.', Run(18));
    EXPECT_EQ(RectText(WidePlayAgainBox.Around(OriginX, OriginY)), RectText(screen.rects[18]));
}

// Template 203 is drawn with its centre 4 rows below the top of the higher rectangle and 5 left of
// its middle. Finding it there makes the all element's rectangle the higher one.
TEST_F(ElementDetectors, AllFoundHigherTakesTheHigherRectangle)
{
    Blank();
    const RECT higher = HigherAllBox.Around(OriginX, OriginY);
    canvas.PutTemplate(203, Centre(higher).x - 5, higher.top + 4);
    canvas.Snapshot();
    EXPECT_EQ('X', screen.DetectElement23());
    EXPECT_EQ(RectText(higher), RectText(screen.rects[ElemAll]));
}

// The pixel sits on the rectangle's right-bottom corner. A red of 254 is not taken, while 255 with
// zero green and blue gives 'X'.
TEST_F(ElementDetectors, RedMarkNeedsExactRed)
{
    const RECT r = Initial(ElemRedMark);
    Blank();
    canvas.SetPixel(r.right, r.bottom, RGB(254, 0, 0));
    canvas.Snapshot();
    EXPECT_EQ('.', screen.DetectElement39());
    canvas.SetPixel(r.right, r.bottom, RGB(255, 0, 0));
    canvas.Snapshot();
    EXPECT_EQ('X', screen.DetectElement39());
}

// A yellow-button edge at p with `dark` caption pixels to its right and
// `orange` border pixels below it.
void DrawButtonEdge(Canvas& canvas, WORD id, POINT p, int dark, int orange)
{
    // Caption pixels fill rows of 100 from (p.x + 35, p.y - 8) and border pixels fill rows of 10
    // from (p.x + 20, p.y + 12). So 50 dark pixels make half a row and 10 orange pixels one full
    // row.
    canvas.PutTemplate(id, p.x, p.y);
    for (int i = 0; i < dark; ++i)
        canvas.SetPixel(p.x + 35 + i % 100, p.y - 8 + i / 100, RGB(33, 33, 33));
    for (int i = 0; i < orange; ++i)
        canvas.SetPixel(p.x + 20 + i % 10, p.y + 12 + i / 10, RGB(255, 150, 0));
}

// The thresholds are 50 dark and 10 orange pixels, and one fewer of either gives '.'. A find moves
// the play-again rectangle to (p.x + 30, p.y - 12)-(p.x + 152, p.y + 15); a miss leaves
// ButtonEdgeBox around the origin.
TEST_F(ElementDetectors, PlayAgainByButtonEdge)
{
    struct Case {
        WORD id;
        int dark, orange;
        char expected;
    };
    const Case cases[] = {
        {998, 50, 10, 'X'}, {997, 50, 10, 'X'}, {996, 60, 20, 'X'}, {998, 49, 10, '.'}, {998, 50, 9, '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("edge " + std::to_string(c.id) + " dark " + std::to_string(c.dark) + " orange " +
                     std::to_string(c.orange));
        Blank();
        const POINT p = {OriginX - 40, OriginY + 20};
        DrawButtonEdge(canvas, c.id, p, c.dark, c.orange);
        canvas.Snapshot();
        EXPECT_EQ(c.expected, screen.DetectElement31());
        EXPECT_EQ(25, colorTolerance);
        const RECT expected =
            c.expected == 'X' ? RECT{p.x + 30, p.y - 12, p.x + 152, p.y + 15} : ButtonEdgeBox.Around(OriginX, OriginY);
        EXPECT_EQ(RectText(expected), RectText(screen.rects[ElemPlayAgain]));
    }
}

// The upper edge has its border but no caption, so it fails. The test expects the search to stop
// there and answer '.' with colorTolerance restored, rather than go on to the 997 edge below.
TEST_F(ElementDetectors, FirstEdgeFoundDecidesAlone)
{
    Blank();
    // 998 without its caption above a 997 that would pass: the answer is '.'.
    DrawButtonEdge(canvas, 998, POINT{OriginX - 60, OriginY - 50}, 0, 10);
    DrawButtonEdge(canvas, 997, POINT{OriginX - 40, OriginY + 40}, 60, 20);
    canvas.Snapshot();
    EXPECT_EQ('.', screen.DetectElement31());
    EXPECT_EQ(25, colorTolerance);
}

}  // namespace
