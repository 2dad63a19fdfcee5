// Move playing with real clicks into a real window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Canvas.h"
#include "TestWindows.h"
#include "primitives/MouseInput.h"
#include "settings/OptionValues.h"
#include "state/Pieces.h"
#include "state/RunFlags.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

// Fixture with an 800 x 600 canvas in front and the origin at (300, 350). Options start at their
// defaults with auto-play on, so each test changes only what it checks.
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
        // InitRects comes after the origin is set, because the element rectangles are placed
        // relative to it.
        screen.InitRects();
        SetForegroundWindow(canvas.hwnd());
        PumpPending();
        // Clears any clicks recorded while the window was being set up, so each test counts only
        // its own moves.
        canvas.clicks.clear();
    }
    void TearDown() override
    {
        autoPlaying = false;
        ResetOptionValuesToDefaults();
        // Puts the picked piece back to (-1, -1), the no-piece value, so later tests do not click
        // a leftover piece.
        pickedPiece.x = pickedPiece.y = -1;
    }
    bool Inside(const Canvas::Press& p, const RECT& r)
    {
        // Half-open test: the right and bottom edges of the rectangle are outside.
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    }
    void Settle() { WaitPumping(100); }

    Canvas canvas{800, 600};
    GameScreenTestAccess screen;
};

TEST_F(PlayMoves, ThreeMovesTwoWaits)
{
    if (GetForegroundWindow() != canvas.hwnd())
        GTEST_SKIP() << "the test window could not be brought to the front";
    // At the slowest setting, moves are spaced 301 ms apart. The upper bound allows up to 400 ms
    // of scheduling delay.
    PlaySpeed = 1;  // 301 ms between moves
    const MoveList moves = {ElemOkay, ElemBuy, ElemPay};
    EXPECT_TRUE(screen.PlayMoves(moves));
    Settle();
    ASSERT_EQ(3u, canvas.clicks.size());
    // Each click must land in the rectangle of its own move, in list order.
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
    // Each case starts from auto-play on, no hint mode and AlwaysPlayAgain on, then changes one
    // thing. PlayMoves returns true in every case, including those where it clicks nothing.
    const Case cases[] = {
        {"auto-play off", [] { autoPlaying = false; }, {ElemOkay}, 0},
        {"play again without AlwaysPlayAgain", [] { AlwaysPlayAgain = false; }, {ElemPlayAgain}, 0},
        {"play-again dialog without AlwaysPlayAgain", [] { AlwaysPlayAgain = false; }, {ElemPlayAgainDialog}, 0},
        {"play again in a play-hint run",
         [] {
             AlwaysPlayAgain = false;
             playHintMode = true;
         },
         {ElemPlayAgain},
         1},
        {"play again with AlwaysPlayAgain", [] {}, {ElemPlayAgain}, 1},
        {"empty list", [] {}, {}, 0},
        {"piece at (5, 5)",
         [] {
             pickedPiece.x = 5;
             pickedPiece.y = 5;
         },
         {ElemPiece},
         1},
        {"piece at (2, 2) reaches outside",
         [] {
             pickedPiece.x = 2;
             pickedPiece.y = 2;
         },
         {ElemPiece},
         0},
        {"no piece",
         [] {
             pickedPiece.x = -1;
             pickedPiece.y = -1;
         },
         {ElemPiece},
         0},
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
    // Checks where the piece click lands, after the loop has shown that one is made.
    pickedPiece.x = pickedPiece.y = 5;
    canvas.clicks.clear();
    screen.PlayMoves({ElemPiece});
    Settle();
    ASSERT_EQ(1u, canvas.clicks.size());
    EXPECT_TRUE(Inside(canvas.clicks[0], RECT{2, 2, 8, 8}));
}

TEST_F(PlayMoves, NothingWhileBehindAnotherWindowOrInvalid)
{
    // A second window of the same size is put in front. No click may reach it or the game behind
    // it.
    Canvas cover(800, 600, "CoverClass", "Cover");
    SetForegroundWindow(cover.hwnd());
    PumpPending();
    canvas.clicks.clear();
    EXPECT_TRUE(screen.PlayMoves({ElemOkay}));
    Settle();
    EXPECT_TRUE(canvas.clicks.empty());
    EXPECT_TRUE(cover.clicks.empty());

    // With originX 0 the screen counts as invalid, and no move is played even with the game in
    // front.
    screen.originX = 0;
    SetForegroundWindow(canvas.hwnd());
    PumpPending();
    EXPECT_TRUE(screen.PlayMoves({ElemOkay}));
    Settle();
    EXPECT_TRUE(canvas.clicks.empty());
}

// A child that fills the game window, as a browser's page does, and records
// the presses it receives (in the game window's coordinates: it sits at (0, 0)).
class PageChild {
public:
    // Covers the whole client area of the game window. This stands in for a browser page, so
    // clicks that reach the game are recorded here rather than on the canvas.
    explicit PageChild(HWND game)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        RECT client;
        GetClientRect(game, &client);
        hwnd_ = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, game, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        // Stores this object in the window so Proc can find it. Presses that arrive before this
        // call are dropped by the null check in Proc.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        PumpPending();
    }
    ~PageChild()
    {
        DestroyWindow(hwnd_);
        UnregisterClassA(kClass, GetModuleHandleA(nullptr));
        PumpPending();
    }
    PageChild(const PageChild&) = delete;
    PageChild& operator=(const PageChild&) = delete;

    std::vector<Canvas::Press> presses;

private:
    static constexpr const char* kClass = "PlayMovesPage";
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_LBUTTONDOWN) {
            if (auto* self = reinterpret_cast<PageChild*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
                self->presses.push_back(Canvas::Press{static_cast<short>(LOWORD(lParam)),
                                                      static_cast<short>(HIWORD(lParam)), GetTickCount()});
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    HWND hwnd_ = nullptr;
};

TEST_F(PlayMoves, PointsCoveredByAnotherWindowAreNotClicked)
{
    if (GetForegroundWindow() != canvas.hwnd())
        GTEST_SKIP() << "the test window could not be brought to the front";
    PlaySpeed = 1;
    PageChild page(canvas.hwnd());
    // A topmost window (as the program's own always-on-top window may be)
    // over the whole of the Enter button, and a little around it.
    const RECT enter = screen.rects[ElemEnter];
    RECT game;
    GetWindowRect(canvas.hwnd(), &game);
    // The cover is the Enter rectangle plus 5 pixels on each side, placed topmost over it.
    // SWP_NOACTIVATE keeps the game in front.
    Canvas cover(enter.right - enter.left + 10, enter.bottom - enter.top + 10, "CoverClass", "Cover");
    SetWindowPos(cover.hwnd(), HWND_TOPMOST, game.left + enter.left - 5, game.top + enter.top - 5, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    PumpPending();
    ASSERT_EQ(canvas.hwnd(), GetForegroundWindow());

    const MoveList moves = {ElemMortgage, ElemEnter, ElemPay};
    EXPECT_TRUE(screen.PlayMoves(moves));
    Settle();
    EXPECT_TRUE(cover.clicks.empty()) << cover.clicks.size() << " click(s) went to the covering window";
    // Only Mortgage and Pay are clicked, and they reach the page. The covered Enter move is
    // skipped, and the remaining moves still play.
    ASSERT_EQ(2u, page.presses.size()) << "the uncovered moves, on the game's page";
    EXPECT_TRUE(Inside(page.presses[0], screen.rects[ElemMortgage]));
    EXPECT_TRUE(Inside(page.presses[1], screen.rects[ElemPay]));
}

TEST_F(PlayMoves, NumbersThatNameNoElementAreSkipped)
{
    if (GetForegroundWindow() != canvas.hwnd())
        GTEST_SKIP() << "the test window could not be brought to the front";
    PlaySpeed = 1;
    // -1 and ScreenStateLength are outside the element range. They are dropped without a click,
    // and the moves around them are still played in order.
    const MoveList moves = {ElemMortgage, -1, ElemPay, ScreenStateLength, ElemEnter};
    EXPECT_TRUE(screen.PlayMoves(moves));
    Settle();
    const int played[] = {ElemMortgage, ElemPay, ElemEnter};
    ASSERT_EQ(3u, canvas.clicks.size());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Inside(canvas.clicks[i], screen.rects[played[i]])) << "click " << i;
}

TEST_F(PlayMoves, NothingWhileThePrimaryButtonIsHeld)
{
    if (GetForegroundWindow() != canvas.hwnd())
        GTEST_SKIP() << "the test window could not be brought to the front";
    RECT game;
    GetWindowRect(canvas.hwnd(), &game);
    bool held = false;
    {
        // Held on the game, as the user holds it: the press itself is no move.
        const HeldPrimaryButton button(POINT{game.left + 5, game.top + 5});
        held = IsMouseButtonDown(false);
        canvas.clicks.clear();
        EXPECT_TRUE(screen.PlayMoves({ElemOkay}));
        Settle();
    }
    ASSERT_TRUE(held) << "the injected press did not show in the button state";
    EXPECT_TRUE(canvas.clicks.empty());
}

}  // namespace
