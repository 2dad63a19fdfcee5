// TolviDisplay: the position table, the sprite, preview and marker drawn
// where they belong (the whole panel compared with a picture composed here),
// the marker's blinking and its emptying, and AlwaysHint off.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppTestSupport.h"
#include "SkinTestSupport.h"
#include "engine/Engine.h"
#include "res/AppResourceIds.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "state/HintSprites.h"

namespace {

// Three distinct colours. The tests give each element the sprite of index element % 3.
const COLORREF kSpriteColors[] = {RGB(20, 160, 40), RGB(30, 60, 200), RGB(200, 120, 10)};

// The process-wide values the panel reads, put back after every test.
class HintPanel : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Run both before and after each test, so a test sees the same globals whatever ran earlier:
    // no sprite or preview bitmaps, no picked piece (-1, -1), AlwaysHint on, the blink off at
    // count 0, last markers at (0, 0).
    static void Reset()
    {
        for (CTransBmp& sprite : elementSprites)
            sprite.DeleteObject();
        previewBitmap.DeleteObject();
        previewSourceRect = RECT{0, 0, 0, 0};
        pieceScreen = false;
        pickedPiece.x = -1;
        pickedPiece.y = -1;
        AlwaysHint = true;
        markerBlinkPhase = false;
        markerBlinkCount = 0;
        for (POINT& p : lastMarkers)
            p = POINT{0, 0};
    }
};

Picture Solid(int width, int height, COLORREF color)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, color);
    return picture;
}

// A picture with no white pixel whose every pixel differs from its neighbours.
Picture Pattern(int width, int height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(RGB((x * 2) % 250, (y * 2) % 250, (x + y) % 200));
    return picture;
}

HBITMAP ToBitmap(const Picture& picture)
{
    return MakeScreenBitmap(picture.width, picture.height, picture.pixels);
}

void SetSprite(int element, const Picture& picture)
{
    // The old sprite is released before the new bitmap is attached. The ASSERT returns only from
    // this helper.
    elementSprites[element].DeleteObject();
    ASSERT_TRUE(elementSprites[element].Attach(ToBitmap(picture)));
}

// What the panel of width x height shows with no state: the skin from (8, 11),
// its last column and row repeated beyond it.
Picture Background(int width, int height)
{
    // Static, so the skin resource is read once for all tests.
    static const Picture skin = Picture::OfResource(IDB_SKIN);
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(skin.At(std::min(8 + x, skin.width - 1), std::min(11 + y, skin.height - 1)));
    return picture;
}

// Draws what over into at (x, y), pure white being transparent.
void Paste(Picture& into, const Picture& what, int x, int y)
{
    for (int row = 0; row < what.height; ++row)
        for (int column = 0; column < what.width; ++column) {
            const int px = x + column, py = y + row;
            const COLORREF c = what.At(column, row);
            // Pixels landing outside into are dropped, so a marker whose top is above the panel is
            // drawn only in part.
            if (c != RGB(255, 255, 255) && px >= 0 && py >= 0 && px < into.width && py < into.height)
                into.pixels[static_cast<size_t>(py) * into.width + px] = c;
        }
}

// The marker for the point (x, y): its bitmap's top-left corner at (x, y - 12).
void PasteMarker(Picture& into, POINT marker)
{
    static const Picture bitmap = Picture::OfResource(IDB_HINT_MARKER);
    // For example, the marker for (64, 60) has its top-left at (64, 48).
    Paste(into, bitmap, marker.x, marker.y - 12);
}

ScreenState StateWith(std::initializer_list<int> shown)
{
    // Every element starts absent, and only the listed ones are shown.
    ScreenState state(ElementAbsent, ScreenStateLength);
    for (int element : shown)
        state.SetAt(element, ElementShown);
    return state;
}

std::string PointText(POINT p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string ComparePanel(SkinTestDialog& d, const Picture& expected)
{
    const Picture shown = Picture::OfWindow(d.display.m_hWnd);
    // A size mismatch is reported on its own; otherwise CompareArea would list every extra pixel
    // as outside a picture.
    if (shown.width != expected.width || shown.height != expected.height)
        return "panel size " + std::to_string(shown.width) + " x " + std::to_string(shown.height);
    return CompareArea(shown, 0, 0, expected, 0, 0, expected.width, expected.height);
}

// The size of SkinTestDialog::PanelRect.
const int kPanelWidth = 212, kPanelHeight = 177;

}  // namespace

TEST_F(HintPanel, PositionTable)
{
    struct Case {
        int element;
        POINT position;
    };
    // Elements 0 to 11 form a grid with 16-pixel steps: column 16 + 16 * (e % 4), row 8 + 16 * (e
    // / 4). For example, 5 gives (32, 24).
    const Case cases[] = {
        {0, {16, 8}},   {1, {32, 8}},   {2, {48, 8}},   {3, {64, 8}},   {4, {16, 24}},  {5, {32, 24}},  {6, {48, 24}},
        {7, {64, 24}},  {8, {16, 40}},  {9, {32, 40}},  {10, {48, 40}}, {11, {64, 40}}, {12, {60, 60}}, {13, {60, 80}},
        {20, {60, 80}}, {30, {60, 80}}, {31, {60, 60}}, {32, {62, 60}}, {33, {61, 60}}, {34, {63, 60}}, {35, {64, 60}},
        {36, {66, 60}}, {37, {65, 60}}, {38, {67, 60}}, {39, {60, 80}}, {42, {60, 80}}, {43, {60, 80}},
    };
    TolviDisplay panel;
    for (const Case& c : cases)
        EXPECT_EQ(PointText(c.position), PointText(panel.positions[c.element])) << "element " << c.element;
    // The whole run 13 to 30 shares one point.
    for (int i = 13; i <= 30; ++i)
        EXPECT_EQ("(60, 80)", PointText(panel.positions[i])) << "element " << i;
    for (const POINT& slot : panel.markers)
        EXPECT_EQ("(-1, -1)", PointText(slot)) << "slots start empty";
    EXPECT_TRUE(panel.state.IsEmpty());
    EXPECT_NE(nullptr, panel.background.m_hObject);
    EXPECT_EQ(23, panel.markerBitmap.GetSize().cx);
}

TEST_F(HintPanel, ConstructionReleasesThePreview)
{
    // The global preview holds a bitmap before construction. The constructor must leave its handle
    // null.
    ASSERT_TRUE(previewBitmap.Attach(ToBitmap(Solid(4, 4, RGB(1, 2, 3)))));
    TolviDisplay panel;
    EXPECT_EQ(nullptr, previewBitmap.m_hObject);
}

TEST_F(HintPanel, BeforeAnyStateOnlyTheSkinShowsAndTheBlinkStands)
{
    RunSkinDialog([&](SkinTestDialog& d) {
        SetSprite(13, Solid(12, 8, kSpriteColors[0]));
        // The hint is given before any SetState, so the slot holds (60, 80), yet the paint must
        // show only the skin.
        d.display.ShowHint({13});
        markerBlinkCount = 3;
        markerBlinkPhase = true;
        d.PaintPanel();
        EXPECT_EQ("", ComparePanel(d, Background(kPanelWidth, kPanelHeight)));
        // A paint with no state leaves both the blink count and the phase as they were.
        EXPECT_EQ(3, markerBlinkCount);
        EXPECT_TRUE(markerBlinkPhase);
        EXPECT_EQ("(60, 80)", PointText(d.display.markers[0])) << "the marker waits for a state";
        HDC dc = GetDC(d.display.m_hWnd);
        // The panel must answer WM_ERASEBKGND with 0.
        EXPECT_EQ(0, d.display.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)));
        ReleaseDC(d.display.m_hWnd, dc);
    });
}

TEST_F(HintPanel, SpritesAndMarkerWhereTheyBelong)
{
    struct Case {
        const char* name;
        std::initializer_list<int> shown;
        MoveList hint;
        int spriteDrawn;  // -1: none
        POINT marker;     // (-1, -1): none
    };
    // Each case gives the shown elements, the hint, the single sprite expected in the picture (or
    // -1) and the first marker slot. A hint on an element that is not shown still sets the marker:
    // 37 gives (65, 60).
    const Case cases[] = {
        {"13 and 35, hint on 35: 13 comes first", {13, 35}, {35}, 13, {64, 60}},
        {"34 and 35, hint on 34", {34, 35}, {34}, 34, {63, 60}},
        {"34 and 35, hint on 35", {34, 35}, {35}, 35, {64, 60}},
        {"34 and 35, no hint", {34, 35}, {}, -1, {-1, -1}},
        {"31 (play again), hint on 31", {31}, {31}, 31, {60, 60}},
        {"12 and 31: 12 first", {12, 31}, {31}, 12, {60, 60}},
        {"38 shown but 37 hinted", {38}, {37}, -1, {65, 60}},
        {"nothing shown, hint on 15", {}, {15}, -1, {60, 80}},
    };
    RunSkinDialog([&](SkinTestDialog& d) {
        const Picture sprites[] = {Solid(12, 8, kSpriteColors[0]), Solid(10, 6, kSpriteColors[1]),
                                   Solid(14, 5, kSpriteColors[2])};
        // Elements 12 to 38 get sprites, so any element the panel wrongly draws would show up in
        // the comparison.
        for (int element = 12; element <= 38; ++element)
            SetSprite(element, sprites[element % 3]);
        for (const Case& c : cases) {
            d.display.SetState(StateWith(c.shown));
            d.display.ShowHint(c.hint);
            EXPECT_EQ(PointText(c.marker), PointText(d.display.markers[0])) << c.name;
            markerBlinkPhase = false;  // a hint at the previous case's point would otherwise blink off
            d.PaintPanel();
            Picture expected = Background(kPanelWidth, kPanelHeight);
            if (c.spriteDrawn >= 0)
                Paste(expected, sprites[c.spriteDrawn % 3], d.display.positions[c.spriteDrawn].x,
                      d.display.positions[c.spriteDrawn].y);
            if (c.marker.x >= 0)
                PasteMarker(expected, c.marker);
            EXPECT_EQ("", ComparePanel(d, expected)) << c.name;
        }
    });
}

TEST_F(HintPanel, PreviewOnAPieceScreenWithTheMarkerOnThePickedPiece)
{
    struct Case {
        const char* name;
        RECT source;
        POINT picked;
        POINT marker;
        int shownWidth, shownHeight;
    };
    // The table's marker is the picked point's offset inside the source, scaled to the shown size
    // with truncation and moved by (1, 6). For example, in the first case (300 - 100) * 210 / 404
    // = 103 gives 104, and (300 - 200) * 160 / 202 = 79 gives 85.
    const Case cases[] = {
        {"404 x 202 shrunk to 210 x 160", {100, 200, 503, 401}, {300, 300}, {104, 85}, 210, 160},
        {"120 x 90 at its own size", {0, 0, 119, 89}, {50, 40}, {51, 46}, 120, 90},
        {"300 x 100: only the width shrinks", {10, 10, 309, 109}, {160, 60}, {106, 56}, 210, 100},
    };
    RunSkinDialog([&](SkinTestDialog& d) {
        pieceScreen = true;
        for (const Case& c : cases) {
            // The source rectangle is inclusive: {100, 200, 503, 401} is 404 x 202.
            const int w = c.source.right - c.source.left + 1, h = c.source.bottom - c.source.top + 1;
            const bool ownSize = w == c.shownWidth && h == c.shownHeight;
            // A pattern to see the one-to-one copy; a solid colour where it shrinks.
            const Picture source = ownSize ? Pattern(w, h) : Solid(w, h, RGB(30, 90, 160));
            previewBitmap.DeleteObject();
            ASSERT_TRUE(previewBitmap.Attach(ToBitmap(source)));
            previewSourceRect = c.source;
            pickedPiece.x = c.picked.x;
            pickedPiece.y = c.picked.y;
            d.display.SetState(StateWith({}));
            d.display.ShowHint({ElemPiece});
            EXPECT_EQ(PointText(c.marker), PointText(d.display.markers[0])) << c.name;
            d.PaintPanel();
            Picture expected = Background(kPanelWidth, kPanelHeight);
            // The preview is expected at (1, 6), the same offset the marker adds.
            Paste(expected, ownSize ? source : Solid(c.shownWidth, c.shownHeight, RGB(30, 90, 160)), 1, 6);
            PasteMarker(expected, c.marker);
            EXPECT_EQ("", ComparePanel(d, expected)) << c.name;
        }
        // Off a piece screen the preview is not shown.
        pieceScreen = false;
        d.display.SetState(StateWith({}));
        d.display.ShowHint({});
        d.PaintPanel();
        EXPECT_EQ("", ComparePanel(d, Background(kPanelWidth, kPanelHeight))) << "off a piece screen";
    });
}

TEST_F(HintPanel, ShowHintSlots)
{
    TolviDisplay panel;
    panel.markers[0] = POINT{5, 5};
    panel.markers[3] = POINT{7, 7};
    markerBlinkCount = 4;
    // An empty list clears every slot, in the panel and in lastMarkers, and sets the blink count
    // to 0.
    panel.ShowHint({});
    for (int i = 0; i < MarkerSlotCount; ++i) {
        EXPECT_EQ("(-1, -1)", PointText(panel.markers[i])) << "empty list, slot " << i;
        EXPECT_EQ("(-1, -1)", PointText(lastMarkers[i])) << "empty list, last slot " << i;
    }
    EXPECT_EQ(0, markerBlinkCount) << "an empty list still resets the count";

    panel.ShowHint({35, 34});
    EXPECT_EQ("(64, 60)", PointText(panel.markers[0])) << "only the first move is marked";
    for (int i = 1; i < MarkerSlotCount; ++i)
        EXPECT_EQ("(-1, -1)", PointText(panel.markers[i])) << "slot " << i;

    // Moves that are no element mark nothing.
    for (int move : {44, -1, 1000}) {
        panel.ShowHint({move});
        EXPECT_EQ("(-1, -1)", PointText(panel.markers[0])) << "move " << move;
    }
    // A reversed preview rectangle has no inside to point at.
    previewSourceRect = RECT{10, 10, 8, 40};
    pickedPiece.x = 9;
    pickedPiece.y = 20;
    panel.ShowHint({ElemPiece});
    EXPECT_EQ("(-1, -1)", PointText(panel.markers[0])) << "reversed preview rectangle";
}

TEST_F(HintPanel, RepeatedHintKeepsThePhaseAndANewPointResetsIt)
{
    TolviDisplay panel;
    struct Step {
        MoveList hint;
        bool phaseBefore, phaseAfter;
    };
    // A preview rectangle and a picked point are given so that a hint on the picked piece has a
    // point to mark.
    previewSourceRect = RECT{0, 0, 99, 99};
    pickedPiece.x = 10;
    pickedPiece.y = 10;
    // Each step sets the phase to true first. The phase is false afterwards only when ShowHint
    // changed the first slot's point.
    const Step steps[] = {
        {{35}, true, false},     // a new point
        {{35}, true, true},      // the same point
        {{35, 36}, true, true},  // the same first move
        {{36}, true, false},     // another element
        {{43}, true, false},     // the picked piece
        {{43}, true, true},      // the same piece
        {{}, true, false},       // no hint: the slot empties, which is a change
        {{}, true, true},        // and stays empty
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        markerBlinkPhase = steps[i].phaseBefore;
        panel.ShowHint(steps[i].hint);
        EXPECT_EQ(steps[i].phaseAfter, markerBlinkPhase) << "step " << i;
    }
}

TEST_F(HintPanel, HintNotRenewedBlinksAndGoesInTheSeventhPaint)
{
    struct Paint {
        int countBefore;
        bool markerShown;
        bool slotAfter;
    };
    // The count rises by one per paint. The marker is drawn at even counts and hidden at odd ones.
    // At count 6 it is still drawn, but its slot empties during that paint, so the eighth paint
    // shows only the skin.
    const Paint paints[] = {
        {0, true, true}, {1, false, true}, {2, true, true},  {3, false, true},
        {4, true, true}, {5, false, true}, {6, true, false}, {7, false, false},
    };
    RunSkinDialog([&](SkinTestDialog& d) {
        d.display.SetState(StateWith({}));
        d.display.ShowHint({35});
        int n = 1;
        for (const Paint& p : paints) {
            EXPECT_EQ(p.countBefore, markerBlinkCount) << "paint " << n;
            d.PaintPanel();
            Picture expected = Background(kPanelWidth, kPanelHeight);
            if (p.markerShown)
                PasteMarker(expected, POINT{64, 60});
            EXPECT_EQ("", ComparePanel(d, expected)) << "paint " << n << (p.markerShown ? ": marker" : ": no marker");
            EXPECT_EQ(p.slotAfter ? "(64, 60)" : "(-1, -1)", PointText(d.display.markers[0])) << "after paint " << n;
            ++n;
        }
    });
}

TEST_F(HintPanel, RenewedHintBlinksOnAndOffForAsLongAsItIsRenewed)
{
    RunSkinDialog([&](SkinTestDialog& d) {
        for (int n = 1; n <= 12; ++n) {
            // As monitoring does every 500 ms: the state, the hint, one paint.
            d.display.SetState(StateWith({35}));
            d.display.ShowHint({35});
            d.PaintPanel();
            // The marker is drawn on odd paints and hidden on even ones.
            const bool shown = n % 2 == 1;
            Picture expected = Background(kPanelWidth, kPanelHeight);
            if (shown)
                PasteMarker(expected, POINT{64, 60});
            // Element 35 is shown and hinted: its sprite has no bitmap, so draws nothing.
            EXPECT_EQ("", ComparePanel(d, expected)) << "paint " << n << (shown ? ": marker" : ": no marker");
            EXPECT_EQ("(64, 60)", PointText(d.display.markers[0])) << "after paint " << n;
        }
    });
}

TEST_F(HintPanel, AlwaysHintOffShowsTheMarkerOnceAndSteadily)
{
    RunSkinDialog([&](SkinTestDialog& d) {
        AlwaysHint = false;
        d.display.SetState(StateWith({}));
        d.display.ShowHint({35});
        markerBlinkPhase = true;  // the blink does not hide the marker
        d.PaintPanel();
        Picture withMarker = Background(kPanelWidth, kPanelHeight);
        PasteMarker(withMarker, POINT{64, 60});
        EXPECT_EQ("", ComparePanel(d, withMarker)) << "first paint";
        // With AlwaysHint off, the slot is cleared by the same paint that draws the marker.
        EXPECT_EQ("(-1, -1)", PointText(d.display.markers[0])) << "emptied in that same paint";
        d.PaintPanel();
        EXPECT_EQ("", ComparePanel(d, Background(kPanelWidth, kPanelHeight))) << "gone at the next repaint";
    });
}

TEST_F(HintPanel, StateTooShortDrawsNoSprite)
{
    RunSkinDialog([&](SkinTestDialog& d) {
        SetSprite(13, Solid(12, 8, kSpriteColors[0]));
        // Neither string reaches element 13: the longer one has 13 characters, indices 0 to 12.
        for (const char* state : {"X", "XXXXXXXXXXXXX"}) {
            d.display.SetState(state);
            d.display.ShowHint({});
            const int before = markerBlinkCount;
            d.PaintPanel();
            // The blink count still rises, so a short state is painted like any other state; only
            // the sprite is left out.
            EXPECT_EQ(before + 1, markerBlinkCount) << "\"" << state << "\" is a state";
            EXPECT_EQ("", ComparePanel(d, Background(kPanelWidth, kPanelHeight))) << state;
        }
    });
}

TEST_F(HintPanel, WiderPanelAtHighResolutionRepeatsTheSkinEdge)
{
    RunSkinDialog([&](SkinTestDialog& d) {
        // At 120 and 144 dpi the panel is 220 x 180 at (8, 11): its last column
        // lies beyond the 227-pixel skin.
        d.SetClientSize(240, 328);  // so that the panel is not clipped by the dialog
        // 220 x 180 at (8, 11). The panel's columns reach x = 227, one beyond the skin's last
        // column, which Background repeats.
        d.display.MoveWindow(8, 11, 220, 180);
        d.display.SetState(StateWith({}));
        d.display.ShowHint({35});
        d.PaintPanel();
        Picture expected = Background(220, 180);
        PasteMarker(expected, POINT{64, 60});
        EXPECT_EQ("", ComparePanel(d, expected));
    });
}
