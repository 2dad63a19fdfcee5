// CSkinDialog: the skin, the text slots and the button faces read back from
// the window, the slot rectangles after WM_SIZE, the font and the collapsed
// look.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppTestSupport.h"
#include "SkinTestResource.h"
#include "SkinTestSupport.h"
#include "res/AppResourceIds.h"

namespace {

// The skin as the dialog shows it for a client of width x height: the skin
// from row offset down, its last column and row repeated where the client
// reaches past it.
Picture ExpectedSkin(const Picture& skin, int width, int height, int offset)
{
    // Each pixel clamps its source to the skin. For a 240-wide client on the 227-wide skin, x 230
    // reads column 226. With offset 232 and height 96, y 95 reads row 327, the skin's last row.
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(skin.At(std::min(x, skin.width - 1), std::min(y + offset, skin.height - 1)));
    return picture;
}

// The update region of the dialog alone, as a bounding rectangle.
RECT UpdateRect(HWND window)
{
    // Zeroed so that the rectangle prints as "(0, 0, 0, 0)" when nothing is invalid. FALSE asks
    // for no erase message.
    RECT r = {0, 0, 0, 0};
    GetUpdateRect(window, &r, FALSE);
    return r;
}

// The darkest pixel of an area: the text is drawn in black.
int Darkest(const Picture& picture, const RECT& area)
{
    // Sums R, G and B per pixel, starting from white (765). The caller's bound of 3 * 60 = 180
    // thus means a pixel averaging under 60 per channel.
    int darkest = 3 * 255;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = picture.At(x, y);
            darkest = std::min(darkest, GetRValue(c) + GetGValue(c) + GetBValue(c));
        }
    return darkest;
}

}  // namespace

// The skin resource is 227 x 328 pixels, and the dialog's client must have exactly that size.
TEST(SkinDialog, SkinCoversTheClientAreaAroundTheButtons)
{
    const Picture skin = Picture::OfResource(IDB_SKIN);
    ASSERT_EQ(227, skin.width);
    ASSERT_EQ(328, skin.height);
    RunSkinDialog([&](SkinTestDialog& d) {
        ASSERT_EQ("(0, 0, 227, 328)", RectText(d.clientRect)) << "the client has the skin's size";
        EXPECT_TRUE(d.expanded);
        const Picture shown = Picture::OfWindow(d.m_hWnd);
        // The hint panel, still without a state, continues the skin too.
        EXPECT_EQ("", CompareArea(shown, 0, 0, skin, 0, 0, 227, 328, d.ButtonRects()));
        HDC dc = GetDC(d.m_hWnd);
        // Returning 0 from WM_ERASEBKGND reports that nothing was erased. The second comparison
        // shows the skin is still intact after the message.
        EXPECT_EQ(0, d.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc))) << "WM_ERASEBKGND erases nothing";
        ReleaseDC(d.m_hWnd, dc);
        EXPECT_EQ("", CompareArea(Picture::OfWindow(d.m_hWnd), 0, 0, skin, 0, 0, 227, 328, d.ButtonRects()));
    });
}

TEST(SkinDialog, SlotRectanglesFollowTheClientSize)
{
    struct Case {
        int width, height;
        RECT slots[5];
    };
    // Every slot keeps its distance from the bottom edge: slot 0's bottom is height - 2 (326 at
    // 328, 94 at 96), and slots 2 to 4 start at height - 138 (190, then -42). Slots 1 to 4 also
    // keep their distance from the right edge; widening by 73 moves them by 73. Slot 0 keeps its
    // left at 9, and its right follows the width (152 to 225).
    const Case cases[] = {
        {227,
         328,
         {{9, 309, 152, 326}, {168, 309, 227, 324}, {9, 190, 111, 203}, {112, 190, 222, 203}, {9, 203, 222, 218}}},
        {227, 96, {{9, 77, 152, 94}, {168, 77, 227, 92}, {9, -42, 111, -29}, {112, -42, 222, -29}, {9, -29, 222, -14}}},
        {300,
         400,
         {{9, 381, 225, 398}, {241, 381, 300, 396}, {82, 262, 184, 275}, {185, 262, 295, 275}, {82, 275, 295, 290}}},
    };
    RunSkinDialog([&](SkinTestDialog& d) {
        for (const Case& c : cases) {
            d.SetClientSize(c.width, c.height);
            for (int slot = 0; slot < 5; ++slot)
                EXPECT_EQ(RectText(c.slots[slot]), RectText(d.textRects[slot]))
                    << "client " << c.width << " x " << c.height << ", slot " << slot;
        }
        // A WM_SIZE with cy 0, as when minimised, keeps the previous rectangles.
        RECT before[5];
        std::copy(d.textRects, d.textRects + 5, before);
        const RECT clientBefore = d.clientRect;
        // Both a zero and a normal width are sent with cy 0, so the kept rectangles depend on cy
        // alone.
        for (LPARAM size : {MAKELPARAM(0, 0), MAKELPARAM(227, 0)}) {
            d.SendMessage(WM_SIZE, SIZE_MINIMIZED, size);
            for (int slot = 0; slot < 5; ++slot)
                EXPECT_EQ(RectText(before[slot]), RectText(d.textRects[slot]))
                    << "WM_SIZE cx " << LOWORD(size) << " cy 0, slot " << slot;
            EXPECT_EQ(RectText(clientBefore), RectText(d.clientRect));
        }
    });
}

TEST(SkinDialog, TextSlotsAreDrawnOverTheSkin)
{
    const Picture skin = Picture::OfResource(IDB_SKIN);
    const char* const texts[5] = {"Monitoring game...", "1:02:03", "Games: 0", "HiScore: 0", "Tokens: 0"};
    RunSkinDialog([&](SkinTestDialog& d) {
        for (UINT slot = 0; slot < 5; ++slot)
            EXPECT_TRUE(d.SetText(slot, texts[slot], TRUE)) << "slot " << slot;
        d.Repaint();
        const Picture shown = Picture::OfWindow(d.m_hWnd);
        std::vector<RECT> skip = d.ButtonRects();
        for (int slot = 0; slot < 5; ++slot) {
            const RECT& r = d.textRects[slot];
            // More than 20 pixels differing from the plain skin inside a slot's rectangle counts
            // as text drawn there.
            EXPECT_GT(CountDifferences(shown, ExpectedSkin(skin, 227, 328, 0), r), 20)
                << "slot " << slot << " " << RectText(r) << " shows its text";
            EXPECT_LT(Darkest(shown, r), 3 * 60) << "slot " << slot << ": the text is black";
            // Each slot joins the skip list, so the final comparison checks only the area outside
            // the slots and buttons.
            skip.push_back(r);
        }
        EXPECT_EQ("", CompareArea(shown, 0, 0, skin, 0, 0, 227, 328, skip)) << "nothing is drawn outside the slots";
    });
}

TEST(SkinDialog, SlotFiveIsRefusedAndChangesNothing)
{
    RunSkinDialog([&](SkinTestDialog& d) {
        ASSERT_TRUE(d.SetText(4, "Tokens: 0", TRUE)) << "slot 4 is accepted";
        d.Repaint();
        const Picture before = Picture::OfWindow(d.m_hWnd);
        // Validating first means that any update region seen next comes from the refused calls
        // alone.
        ValidateRect(d.m_hWnd, nullptr);
        // The largest UINT is tried as well as the values just past the last slot.
        for (UINT slot : {5u, 6u, 0xFFFFFFFFu}) {
            EXPECT_FALSE(d.SetText(slot, "refused", TRUE)) << "slot " << slot;
            EXPECT_EQ("(0, 0, 0, 0)", RectText(UpdateRect(d.m_hWnd))) << "slot " << slot << " invalidates nothing";
        }
        // The refused text landed in none of the valid slots, and slot 4 kept its text.
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_TRUE(d.texts[slot].IsEmpty()) << "slot " << slot;
        EXPECT_EQ("Tokens: 0", std::string(d.texts[4]));
        d.Repaint();
        const Picture after = Picture::OfWindow(d.m_hWnd);
        EXPECT_EQ("", CompareArea(after, 0, 0, before, 0, 0, 227, 328)) << "the screen is as it was";
    });
}

TEST(SkinDialog, NullTextEmptiesTheSlotAndInvalidatesOnlyItsRectangle)
{
    const Picture skin = Picture::OfResource(IDB_SKIN);
    RunSkinDialog([&](SkinTestDialog& d) {
        for (UINT slot = 0; slot < 5; ++slot) {
            ASSERT_TRUE(d.SetText(slot, "Games: 12", TRUE));
            d.Repaint();
            // Clears the invalid area left by the repaint, so the next update rectangle comes from
            // the null call alone.
            ValidateRect(d.m_hWnd, nullptr);
            EXPECT_TRUE(d.SetText(slot, nullptr, TRUE));
            EXPECT_TRUE(d.texts[slot].IsEmpty()) << "slot " << slot;
            EXPECT_EQ(RectText(d.textRects[slot]), RectText(UpdateRect(d.m_hWnd)))
                << "slot " << slot << ": only its rectangle is invalidated";
            // With redraw FALSE the text is set but nothing new is invalidated, so the update
            // rectangle is still just the slot's rectangle from the null call.
            d.SetText(slot, "Games: 12", FALSE);
            EXPECT_EQ(RectText(d.textRects[slot]), RectText(UpdateRect(d.m_hWnd)))
                << "slot " << slot << ": redraw FALSE invalidates nothing more";
            // The slot is emptied again without a redraw; the full Repaint then shows whether the
            // bare skin comes back.
            d.SetText(slot, nullptr, FALSE);
            d.Repaint();
            const Picture shown = Picture::OfWindow(d.m_hWnd);
            const RECT& r = d.textRects[slot];
            EXPECT_EQ("", CompareArea(shown, r.left, r.top, skin, r.left, r.top, r.right - r.left, r.bottom - r.top))
                << "slot " << slot << " shows the bare skin";
        }
    });
}

TEST(SkinDialog, LongTextIsClippedAtTheSlotAndNeverWraps)
{
    const Picture skin = Picture::OfResource(IDB_SKIN);
    RunSkinDialog([&](SkinTestDialog& d) {
        d.SetText(2, "WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW", TRUE);
        d.SetText(0, "Monitoring game... and a great deal more besides\nsecond line", TRUE);
        d.Repaint();
        const Picture shown = Picture::OfWindow(d.m_hWnd);
        const RECT slot2 = d.textRects[2];
        // The last 12 columns of slot 2 must differ from the skin, which shows that the W-run
        // fills the slot to its edge.
        const RECT nearRightEdge = {slot2.right - 12, slot2.top, slot2.right, slot2.bottom};
        EXPECT_GT(CountDifferences(shown, ExpectedSkin(skin, 227, 328, 0), nearRightEdge), 0)
            << "the text runs up to the slot's right edge";
        // Right of slot 2 (slot 3 is empty) and below it (slot 4 is empty): skin.
        EXPECT_EQ("", CompareArea(shown, slot2.right, slot2.top, skin, slot2.right, slot2.top, 227 - slot2.right,
                                  slot2.bottom - slot2.top))
            << "cut at the right edge";
        // The spaces in slot 2's text are places where word wrapping could break. Rows from slot
        // 2's bottom down to 230, which include the empty slot 4, must still be skin.
        EXPECT_EQ("",
                  CompareArea(shown, 0, slot2.bottom, skin, 0, slot2.bottom, 227, 230 - slot2.bottom, d.ButtonRects()))
            << "no second line";
        const RECT slot0 = d.textRects[0];
        // Slot 0's text has an embedded newline and runs past its slot. From slot 0's right edge
        // to x 168, where slot 1 starts, only skin may show.
        EXPECT_EQ("", CompareArea(shown, slot0.right, slot0.top, skin, slot0.right, slot0.top, 168 - slot0.right,
                                  slot0.bottom - slot0.top))
            << "slot 0 cut at its right edge";
    });
}

TEST(SkinDialog, FontIsThirteenPixelsHighAtAnyResolution)
{
    struct Case {
        const char* face;
        int points;
        BOOL bold;
        BYTE italic;
        LONG height, weight;
    };
    // The expected heights match points × 96 / 72, rounded: 10 pt gives 13.3 → -13, 12 pt gives
    // 16, and 8 pt gives 10.7 → -11. The negative sign asks for character height rather than cell
    // height.
    const Case cases[] = {
        {"Arial", 10, FALSE, FALSE, -13, FW_NORMAL},
        {"Arial", 12, TRUE, TRUE, -16, FW_BOLD},
        {"Tahoma", 8, FALSE, TRUE, -11, FW_NORMAL},
    };
    RunSkinDialog([&](SkinTestDialog& d) {
        ASSERT_NE(nullptr, d.textFont) << "the first paint made the font";
        for (int i = 0; i < 3; ++i) {
            const Case& c = cases[i];
            // Case 0 checks the font made by the first paint (Arial 10, regular); the other cases
            // replace it through SetTextFont.
            if (i > 0)
                d.SetTextFont(c.face, c.points, c.bold, c.italic);
            ASSERT_NE(nullptr, d.textFont);
            LOGFONTA font = {};
            ASSERT_TRUE(d.textFont->GetObject(sizeof font, &font)) << c.face;
            EXPECT_EQ(c.height, font.lfHeight) << c.face << " " << c.points;
            EXPECT_EQ(c.weight, font.lfWeight) << c.face << " " << c.points;
            EXPECT_EQ(c.italic, font.lfItalic) << c.face << " " << c.points;
            EXPECT_EQ(0, font.lfUnderline);
            EXPECT_EQ(0, font.lfStrikeOut);
            EXPECT_EQ(DEFAULT_CHARSET, font.lfCharSet);
            EXPECT_EQ(PROOF_QUALITY, font.lfQuality);
            EXPECT_STREQ(c.face, font.lfFaceName);
        }
        d.SetTextFont("Arial", 10, FALSE, FALSE);
        HDC screen = GetDC(nullptr);
        // The font is selected into the screen DC only to measure it, and the previous object is
        // put back before the DC is released.
        HGDIOBJ previous = SelectObject(screen, d.textFont->m_hObject);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(screen, &metrics);
        SelectObject(screen, previous);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        // For a negative lfHeight, the character height is tmHeight minus tmInternalLeading. It
        // must be 13 whatever the screen's dpi, which is only printed.
        EXPECT_EQ(13, metrics.tmHeight - metrics.tmInternalLeading) << "character height at " << dpi << " dpi";
    });
}

namespace {
// One row of the looks table. The face fields are the bitmap ids each button must show, and the
// BOOLs give the expected enabled state of the two hint buttons.
struct Look {
    const char* name;
    bool collapse;  // clear `expanded` and call SetExpanded(false) first
    bool expand;    // set `expanded` and call SetExpanded(true) first
    int playing;    // -1: leave, 0/1: SetAutoPlaying(false/true)
    UINT autoPlayFace, showHintFace, playHintFace, collapseFace;
    BOOL showHintEnabled, playHintEnabled;
};
}  // namespace

TEST(SkinDialog, AutoPlayingAndCollapsedLooksOfTheButtons)
{
    // The rows run in order on one dialog, each starting from the previous row's state. While
    // collapsed, a stop leaves Show Hint disabled, and expanding alone does not re-enable it; only
    // the next SetAutoPlaying(false) while expanded does.
    const Look looks[] = {
        {"at start", false, false, -1, IDB_AUTOPLAY_NORMAL, IDB_SHOWHINT_NORMAL, IDB_PLAYHINT_NORMAL,
         IDB_COLLAPSE_NORMAL, TRUE, TRUE},
        {"playing", false, false, 1, IDB_STOP_NORMAL, IDB_SHOWHINT_DISABLED, IDB_PLAYHINT_DISABLED, IDB_COLLAPSE_NORMAL,
         FALSE, FALSE},
        {"stopped", false, false, 0, IDB_AUTOPLAY_NORMAL, IDB_SHOWHINT_NORMAL, IDB_PLAYHINT_NORMAL, IDB_COLLAPSE_NORMAL,
         TRUE, TRUE},
        {"collapsed", true, false, -1, IDB_AUTOPLAY_NORMAL, IDB_SHOWHINT_NORMAL, IDB_PLAYHINT_NORMAL, IDB_EXPAND_NORMAL,
         TRUE, TRUE},
        {"collapsed, playing", false, false, 1, IDB_STOP_NORMAL, IDB_SHOWHINT_DISABLED, IDB_PLAYHINT_DISABLED,
         IDB_EXPAND_NORMAL, FALSE, FALSE},
        {"collapsed, stopped", false, false, 0, IDB_AUTOPLAY_NORMAL, IDB_SHOWHINT_DISABLED, IDB_PLAYHINT_NORMAL,
         IDB_EXPAND_NORMAL, FALSE, TRUE},
        {"expanded again", false, true, -1, IDB_AUTOPLAY_NORMAL, IDB_SHOWHINT_DISABLED, IDB_PLAYHINT_NORMAL,
         IDB_COLLAPSE_NORMAL, FALSE, TRUE},
        {"expanded, stopped", false, false, 0, IDB_AUTOPLAY_NORMAL, IDB_SHOWHINT_NORMAL, IDB_PLAYHINT_NORMAL,
         IDB_COLLAPSE_NORMAL, TRUE, TRUE},
    };
    RunSkinDialog([&](SkinTestDialog& d) {
        for (const Look& look : looks) {
            if (look.collapse) {
                d.expanded = FALSE;
                // The offset is set before SetExpanded(false), in the same order the owner uses.
                d.collapsedSkinOffset = 232;
                d.SetExpanded(false);
            }
            if (look.expand) {
                d.expanded = TRUE;
                d.SetExpanded(true);
            }
            if (look.playing >= 0)
                d.SetAutoPlaying(look.playing == 1);
            // Paint what the calls invalidated, without invalidating anything more.
            RedrawWindow(d.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_EQ(look.showHintEnabled, d.showHintButton.IsWindowEnabled()) << look.name;
            EXPECT_EQ(look.playHintEnabled, d.playHintButton.IsWindowEnabled()) << look.name;
            EXPECT_TRUE(d.autoPlayButton.IsWindowEnabled()) << look.name;
            const Picture shown = Picture::OfWindow(d.m_hWnd);
            const std::pair<const CBitmapBtn*, UINT> faces[] = {{&d.autoPlayButton, look.autoPlayFace},
                                                                {&d.showHintButton, look.showHintFace},
                                                                {&d.playHintButton, look.playHintFace},
                                                                {&d.collapseButton, look.collapseFace}};
            for (const auto& [button, faceId] : faces) {
                RECT r;
                button->GetWindowRect(&r);
                // Converts both corners, giving the button's top-left corner in the client
                // coordinates that the captured picture uses.
                d.ScreenToClient(&r);
                const Picture face = Picture::OfResource(faceId);
                ASSERT_EQ(90, face.width) << faceId;
                // The faces are 90 x 28, and each is compared at the button's position.
                EXPECT_EQ("", CompareArea(shown, r.left, r.top, face, 0, 0, 90, 28))
                    << look.name << ": button " << button->GetDlgCtrlID() << " shows face " << faceId;
            }
        }
    });
}

TEST(SkinDialog, CollapsedWindowShowsTheSkinFromRow232)
{
    const Picture skin = Picture::OfResource(IDB_SKIN);
    RunSkinDialog([&](SkinTestDialog& d) {
        d.SetText(0, "Monitoring game...", TRUE);
        d.SetText(2, "Games: 3", TRUE);
        // As the owner collapses: the flag and offset first, then the
        // controls and the window, then the faces.
        d.expanded = FALSE;
        d.collapsedSkinOffset = 232;
        d.display.ShowWindow(SW_HIDE);
        // Each button's expanded y, such as 237, minus the offset keeps it over the same skin rows
        // after the skin is shifted up by 232.
        d.showHintButton.MoveWindow(16, 237 - 232, 90, 28);
        d.playHintButton.MoveWindow(16, 271 - 232, 90, 28);
        d.autoPlayButton.MoveWindow(120, 237 - 232, 90, 28);
        d.collapseButton.MoveWindow(120, 271 - 232, 90, 28);
        d.SetClientSize(227, 96);
        d.SetExpanded(false);
        d.Repaint();
        ASSERT_EQ("(0, 0, 227, 96)", RectText(d.clientRect));
        // These are the same rectangles as the 227 x 96 case of the slot test: the slot follows
        // the client's bottom edge.
        EXPECT_EQ("(9, 77, 152, 94)", RectText(d.textRects[0]));
        const Picture shown = Picture::OfWindow(d.m_hWnd);
        std::vector<RECT> skip = d.ButtonRects();
        skip.push_back(d.textRects[0]);
        // Client rows 0 to 95 must equal skin rows 232 to 327, since 232 + 96 = 328 is the skin's
        // height.
        EXPECT_EQ("", CompareArea(shown, 0, 0, skin, 0, 232, 227, 96, skip)) << "skin rows 232 to 327";
        EXPECT_GT(CountDifferences(shown, ExpectedSkin(skin, 227, 96, 232), d.textRects[0]), 20)
            << "slot 0 still shows its text";
    });
}

TEST(SkinDialog, ClientLargerThanTheSkinRepeatsItsLastColumnAndRow)
{
    const Picture skin = Picture::OfResource(IDB_SKIN);
    RunSkinDialog([&](SkinTestDialog& d) {
        // 240 x 345 reaches 13 columns and 17 rows past the 227 x 328 skin, so the right strip
        // must repeat column 226 and the bottom strip row 327.
        d.SetClientSize(240, 345);
        d.Repaint();
        const Picture shown = Picture::OfWindow(d.m_hWnd);
        ASSERT_EQ(240, shown.width);
        ASSERT_EQ(345, shown.height);
        EXPECT_EQ("", CompareArea(shown, 0, 0, ExpectedSkin(skin, 240, 345, 0), 0, 0, 240, 345, d.ButtonRects()));
    });
}

TEST(SkinDialog, MissingSkinShowsTheDialogColour)
{
    RunSkinDialog(
        [&](SkinTestDialog& d) {
            // Given IDB_SKIN_MISSING, the dialog loads no skin bitmap.
            EXPECT_EQ(nullptr, d.skinBitmap.m_hObject);
            const Picture shown = Picture::OfWindow(d.m_hWnd);
            const COLORREF face = GetSysColor(COLOR_3DFACE);
            // The sampled points cover corners, an interior point and the right edge. Each must
            // show the system's 3D face colour.
            for (POINT p : {POINT{0, 0}, POINT{3, 3}, POINT{100, 225}, POINT{226, 327}, POINT{226, 100}})
                EXPECT_EQ(ColorText(face), ColorText(shown.At(p.x, p.y))) << "pixel (" << p.x << "," << p.y << ")";
        },
        IDB_SKIN_MISSING);
}
