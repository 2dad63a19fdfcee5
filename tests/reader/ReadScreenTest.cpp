// One reading of the screen over real windows: the game window, the prompt
// windows, the option gates, the preview and the element pictures.
#include <gtest/gtest.h>

#include <memory>

#include "Canvas.h"
#include "TestWindows.h"
#include "primitives/MouseInput.h"
#include "reader/ElementRects.h"
#include "reader/GameAreaSearch.h"
#include "reader/ReadScreen.h"
#include "reader/TestSeams.h"
#include "settings/OptionValues.h"
#include "state/GameAreaFlags.h"
#include "state/HintSprites.h"
#include "state/Pieces.h"
#include "state/RunFlags.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

// The point where SetUp puts the anchor template 224; Put centres each element's template on that
// element's box around it.
constexpr POINT Origin = {300, 400};

POINT CentreOf(int element, POINT origin)
{
    // The element's box is placed around the origin, and the integer midpoint of the resulting
    // rectangle is where the template goes, so it lands where the reader looks for that element.
    Box box;
    InitialElementBox(element, &box);
    const RECT r = box.Around(origin.x, origin.y);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

ScreenState Showing(std::initializer_list<int> elements)
{
    // Every position starts ElementAbsent, and each listed element is then marked ElementShown; an
    // empty list gives the all-absent template.
    ScreenState state(ElementAbsent, ScreenStateLength);
    for (int e : elements)
        state.SetAt(e, ElementShown);
    return state;
}

// A prompt window: a small top-level window whose buttons lie relative to (1, 1).
// Each prompt at its own place, so that none covers another on the screen.
std::unique_ptr<Canvas> Prompt(const char* title, std::initializer_list<std::pair<WORD, int>> buttons)
{
    // The class name is "PromptClass" plus the title's first letter, so the three prompts used
    // here (P, J, W) each register their own class.
    auto prompt = std::make_unique<Canvas>(340, 260, std::string("PromptClass") + title[0], title);
    // The prompts are 340 wide and set 350 apart at y 650, so the Play Again, Joining and Waiting
    // prompts sit side by side with 10-pixel gaps.
    const int x = title[0] == 'P' ? 0 : title[0] == 'J' ? 350 : 700;
    SetWindowPos(prompt->hwnd(), nullptr, 100 + x, 650, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& button : buttons) {
        // Buttons are centred as if the origin were (1, 1); the precedence test expects originX 1
        // when a prompt is read.
        const POINT at = CentreOf(button.second, POINT{1, 1});
        prompt->PutTemplate(button.first, at.x, at.y);
    }
    prompt->Present();
    return prompt;
}

class ReadScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reader's state is global and outlives a test, so the options, the search, the lock,
        // the template, the last state and the kept pictures are all reset before the anchor is
        // drawn.
        ResetOptionValuesToDefaults();
        ResetGameAreaSearch();
        lockedBrowserWindow = nullptr;
        stateTemplate = ScreenState(ElementAbsent, ScreenStateLength);
        lastScreenState.Empty();
        lastScreenStateExists = false;
        for (CTransBmp& sprite : elementSprites)
            sprite.DeleteObject();
        previewBitmap.DeleteObject();
        canvas.PutTemplate(224, Origin.x, Origin.y);  // anchor: origin at its hit point
        canvas.Present();
    }
    void TearDown() override
    {
        ResetOptionValuesToDefaults();
        ResetGameAreaSearch();
        lockedBrowserWindow = nullptr;
        // pieceScreen is set by PieceScreenPreviewAndPieces and is not cleared by the resets
        // above.
        pieceScreen = false;
    }
    void Put(WORD id, int element) { PutAt(id, CentreOf(element, Origin)); }
    void PutAt(WORD id, POINT at)
    {
        canvas.PutTemplate(id, at.x, at.y);
        // Each template is presented at once, so the next reading sees it.
        canvas.Present();
    }
    // Readings until the game area is found (one search region per reading).
    ScreenState Read()
    {
        // Up to seven readings; the first state read after gameAreaFound is set is returned, and a
        // default state is returned with a recorded failure if the area is never found.
        for (int i = 0; i < 7; ++i) {
            const ScreenState state = screen.ReadScreen();
            if (gameAreaFound)
                return state;
        }
        ADD_FAILURE() << "the game area was not found";
        return ScreenState();
    }

    Canvas canvas{848, 600};
    GameScreenTestAccess screen;
};

TEST_F(ReadScreen, NoGameAreaGivesTheTemplateAndKeepsTheLastState)
{
    Put(176, ElemOkay);
    EXPECT_EQ(Showing({ElemOkay}), Read());
    // 'Q' is neither shown nor absent, so finding it afterwards proves that a reading without a
    // game area left lastScreenState untouched.
    lastScreenState.SetAt(5, 'Q');  // marks the kept state
    ShowWindow(canvas.hwnd(), SW_HIDE);
    PumpPending();
    EXPECT_EQ(stateTemplate, screen.ReadScreen());
    EXPECT_EQ('Q', lastScreenState[5]);
}

TEST_F(ReadScreen, ElementsOfTheGameWindow)
{
    Put(176, ElemOkay);
    Put(207, ElemReject);
    Put(206, ElemAccept);
    Put(204, ElemTradeOffer);
    EXPECT_EQ(Showing({ElemOkay, ElemReject, ElemAccept, ElemTradeOffer}), Read());
    // The next reading forgets what is gone.
    canvas.Fill(RECT{0, 0, 848, 600}, RGB(255, 255, 255));
    PutAt(224, Origin);
    Put(236, ElemBuyFor);
    EXPECT_EQ(Showing({ElemBuyFor}), screen.ReadScreen());
}

TEST_F(ReadScreen, HeldButtonReturnsThePreviousStateExactly)
{
    Put(176, ElemOkay);
    const ScreenState first = Read();
    // The canvas is now blank, so only the held button explains why the reading still equals the
    // first one; the button is released when the block ends.
    canvas.Fill(RECT{0, 0, 848, 600}, RGB(255, 255, 255));
    canvas.Present();
    ScreenState held;
    {
        const HeldPrimaryButton button(POINT{25, 25});
        held = screen.ReadScreen();
    }
    EXPECT_EQ(first, held);
}

TEST_F(ReadScreen, OptionGates)
{
    Put(236, ElemBuyFor);
    Put(217, ElemJoinNo);
    Put(215, ElemJoinYes);
    Put(214, ElemStartGame);
    Put(995, ElemYellowPanel);
    struct Case {
        bool rents, joining, missing;
        ScreenState expected;
    };
    // With collectrents off, Buy For drops out; with JoiningPlayer off, Join No shows instead of
    // Join Yes; MissingPlayer off changes nothing here; the yellow panel stays absent in every
    // case.
    const Case cases[] = {
        {true, true, true, Showing({ElemBuyFor, ElemJoinYes, ElemStartGame})},
        {false, true, true, Showing({ElemJoinYes, ElemStartGame})},
        {true, false, true, Showing({ElemBuyFor, ElemJoinNo, ElemStartGame})},
        {true, true, false, Showing({ElemBuyFor, ElemJoinYes, ElemStartGame})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("collectrents ") + (c.rents ? "1" : "0") + " JoiningPlayer " +
                     (c.joining ? "1" : "0") + " MissingPlayer " + (c.missing ? "1" : "0"));
        collectrents = c.rents;
        JoiningPlayer = c.joining;
        MissingPlayer = c.missing;
        // 13 needs the panel anchor, which did not give this origin.
        EXPECT_EQ(c.expected, Read());
    }
}

TEST_F(ReadScreen, PromptWindowsAndTheirPrecedence)
{
    // This reading finds the game area in the canvas before any prompt exists.
    Read();
    {
        // Both prompts are open at once, and Play Again is the one taken; each block's prompts are
        // destroyed at its end.
        auto playAgain = Prompt("Play Again?", {{216, ElemPlayAgainDialog}});
        auto joining = Prompt("Joining Player", {{215, ElemJoinYes}});
        const ScreenState state = screen.ReadScreen();
        // Only the first prompt is taken; 19 is looked for in its pixels and is not there.
        EXPECT_EQ(ElementShown, state[ElemPlayAgainDialog]);
        EXPECT_EQ(ElementAbsent, state[ElemJoinYes]);
        EXPECT_EQ(playAgain->hwnd(), screen.window);
        EXPECT_EQ(1, screen.originX);
        EXPECT_TRUE(popupInUse);
    }
    {
        // Joining is taken over Waiting, so Start Game, which only the Waiting prompt shows, stays
        // absent.
        auto joining = Prompt("Joining Player", {{215, ElemJoinYes}});
        auto waiting = Prompt("Waiting for Player", {{214, ElemStartGame}});
        const ScreenState state = screen.ReadScreen();
        EXPECT_EQ(joining->hwnd(), screen.window);
        EXPECT_EQ(ElementShown, state[ElemJoinYes]);
        EXPECT_EQ(ElementAbsent, state[ElemStartGame]);
    }
    {
        // With MissingPlayer off, the Waiting prompt is passed over: the game window is read,
        // popupInUse is cleared, and Start Game comes from the canvas.
        MissingPlayer = false;
        auto waiting = Prompt("Waiting for Player", {{214, ElemStartGame}});
        Put(214, ElemStartGame);  // the game window's own Start Game button
        const ScreenState state = screen.ReadScreen();
        EXPECT_EQ(canvas.hwnd(), screen.window);
        EXPECT_FALSE(popupInUse);
        EXPECT_EQ(ElementShown, state[ElemStartGame]);
    }
}

TEST_F(ReadScreen, PanelAnchorGatesTheYellowPanel)
{
    // Only the panel anchor 994 is at the origin, with no 224, and the game area is still found,
    // this time with the yellow panel shown.
    canvas.Fill(RECT{0, 0, 848, 600}, RGB(255, 255, 255));
    PutAt(994, Origin);
    Put(995, ElemYellowPanel);
    EXPECT_EQ(Showing({ElemYellowPanel}), Read());
}

TEST_F(ReadScreen, PieceScreenPreviewAndPieces)
{
    canvas.Fill(RECT{0, 0, 848, 600}, RGB(255, 255, 255));
    // The piece-screen anchor gives the origin (p.x + 3, p.y + 365).
    const POINT origin = {300, 480};
    // This places the anchor so that (p.x + 3, p.y + 365) equals (300, 480).
    PutAt(190, POINT{origin.x - 3, origin.y - 365});
    PutAt(198, POINT{origin.x, origin.y - 200});
    PutAt(198, POINT{origin.x + 100, origin.y - 250});
    Read();
    EXPECT_TRUE(pieceScreen);
    // The expected order is not the order of placing: the piece at (400, 230) comes before the one
    // at (300, 280).
    const PieceList expected = {piece(origin.x + 100, origin.y - 250), piece(origin.x, origin.y - 200)};
    EXPECT_EQ(expected, pieces);
    // This is (190, 182)-(593, 383), 403 by 201 as a RECT, while the bitmap checked below is 404
    // by 202.
    const RECT preview = {origin.x - 110, origin.y - 298, origin.x + 293, origin.y - 97};
    EXPECT_TRUE(EqualRect(&preview, &previewSourceRect));
    BITMAP info;
    ASSERT_NE(0, previewBitmap.GetObject(sizeof info, &info));
    EXPECT_EQ(404, info.bmWidth);
    EXPECT_EQ(202, info.bmHeight);
}

TEST_F(ReadScreen, ElementPictureIsTakenOnce)
{
    Put(176, ElemOkay);
    Read();
    BITMAP info;
    ASSERT_NE(0, elementSprites[ElemOkay].GetObject(sizeof info, &info));
    const HGDIOBJ first = elementSprites[ElemOkay].GetSafeHandle();
    // Buy is not on the screen, so it has no picture.
    EXPECT_EQ(0, elementSprites[ElemBuy].GetObject(sizeof info, &info));
    screen.ReadScreen();
    // A second reading keeps the same handle, so the picture is not taken again.
    EXPECT_EQ(first, elementSprites[ElemOkay].GetSafeHandle());
}

}  // namespace
