// Move playing with real clicks into a real window.
#include <gtest/gtest.h>

#include <functional>

#include "Canvas.h"
#include "TestWindows.h"
#include "app/RunFlags.h"
#include "engine/Engine.h"
#include "primitives/MouseInput.h"
#include "reader/GameScreen.h"
#include "settings/OptionValues.h"

namespace {

class PlayMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOptionValuesToDefaults();
        autoPlaying = true;
        playHintMode = false;
        screen.window = canvas.hwnd();
        screen.originX = 300;
        screen.originY = 350;
        screen.InitRects();
        SetForegroundWindow(canvas.hwnd());
        PumpPending();
        canvas.clicks.clear();
    }
    void TearDown() override
    {
        autoPlaying = false;
        ResetOptionValuesToDefaults();
        pickedPiece.x = pickedPiece.y = -1;
    }
    bool Inside(const Canvas::Press& p, const RECT& r)
    {
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    }
    void Settle() { WaitPumping(100); }

    Canvas canvas{800, 600};
    GameScreen screen;
};

TEST_F(PlayMoves, ThreeMovesTwoWaits)
{
    if (GetForegroundWindow() != canvas.hwnd())
        GTEST_SKIP() << "the test window could not be brought to the front";
    PlaySpeed = 1;  // 301 ms between moves
    const MoveList moves = {ElemOkay, ElemBuy, ElemPay};
    EXPECT_TRUE(screen.PlayMoves(moves));
    Settle();
    ASSERT_EQ(3u, canvas.clicks.size());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Inside(canvas.clicks[i], screen.rects[moves[i]])) << "move " << i;
    for (size_t i = 1; i < 3; ++i) {
        const DWORD gap = canvas.clicks[i].tick - canvas.clicks[i - 1].tick;
        EXPECT_GE(gap, 301u) << "between moves " << i - 1 << " and " << i;
        EXPECT_LT(gap, 301u + 400u);
    }
}

TEST_F(PlayMoves, StopConditions)
{
    if (GetForegroundWindow() != canvas.hwnd())
        GTEST_SKIP() << "the test window could not be brought to the front";
    struct Case {
        const char* what;
        std::function<void()> setUp;
        MoveList moves;
        size_t clicks;
    };
    const Case cases[] = {
        {"auto-play off", [] { autoPlaying = false; }, {ElemOkay}, 0},
        {"play again without AlwaysPlayAgain", [] { AlwaysPlayAgain = false; }, {ElemPlayAgain}, 0},
        {"play-again dialog without AlwaysPlayAgain", [] { AlwaysPlayAgain = false; }, {ElemPlayAgainDialog}, 0},
        {"play again in a play-hint run", [] { AlwaysPlayAgain = false; playHintMode = true; }, {ElemPlayAgain}, 1},
        {"play again with AlwaysPlayAgain", [] {}, {ElemPlayAgain}, 1},
        {"empty list", [] {}, {}, 0},
        {"piece at (5, 5)", [] { pickedPiece.x = 5; pickedPiece.y = 5; }, {ElemPiece}, 1},
        {"piece at (2, 2) reaches outside", [] { pickedPiece.x = 2; pickedPiece.y = 2; }, {ElemPiece}, 0},
        {"no piece", [] { pickedPiece.x = -1; pickedPiece.y = -1; }, {ElemPiece}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        autoPlaying = true;
        playHintMode = false;
        AlwaysPlayAgain = true;
        c.setUp();
        canvas.clicks.clear();
        EXPECT_TRUE(screen.PlayMoves(c.moves));
        Settle();
        EXPECT_EQ(c.clicks, canvas.clicks.size());
    }
    pickedPiece.x = pickedPiece.y = 5;
    canvas.clicks.clear();
    screen.PlayMoves({ElemPiece});
    Settle();
    ASSERT_EQ(1u, canvas.clicks.size());
    EXPECT_TRUE(Inside(canvas.clicks[0], RECT{2, 2, 8, 8}));
}

TEST_F(PlayMoves, NothingWhileBehindAnotherWindowOrInvalid)
{
    Canvas cover(800, 600, "CoverClass", "Cover");
    SetForegroundWindow(cover.hwnd());
    PumpPending();
    canvas.clicks.clear();
    EXPECT_TRUE(screen.PlayMoves({ElemOkay}));
    Settle();
    EXPECT_TRUE(canvas.clicks.empty());
    EXPECT_TRUE(cover.clicks.empty());

    screen.originX = 0;
    SetForegroundWindow(canvas.hwnd());
    PumpPending();
    EXPECT_TRUE(screen.PlayMoves({ElemOkay}));
    Settle();
    EXPECT_TRUE(canvas.clicks.empty());
}

}  // namespace
