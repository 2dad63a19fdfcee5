// Which window the reader takes for the browser, and when it locks it.
#include <gtest/gtest.h>

#include "Canvas.h"
#include "TestWindows.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

// lockedBrowserWindow and mainDialogWindow are process-wide, so SetUp and TearDown both clear
// them; otherwise a lock left by one test would decide which window the next test's search
// returns.
class BrowserWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        lockedBrowserWindow = nullptr;
        mainDialogWindow = nullptr;
    }
    void TearDown() override
    {
        lockedBrowserWindow = nullptr;
        mainDialogWindow = nullptr;
    }
    // Raises a window to the top of the z-order without activating it, then pumps messages so the
    // new order is in place before the search looks at the windows.
    static void BringUp(HWND window)
    {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        PumpPending();
    }
    GameScreenTestAccess screen;
};

// With the origin at (0, 0) the test expects the topmost of the two candidates and no lock. front
// is raised last, so it is the one on top.
TEST_F(BrowserWindow, WithoutOriginTheFrontCandidateIsTakenAndNothingLocked)
{
    Canvas back(600, 500);
    Canvas front(600, 500);
    BringUp(front.hwnd());
    EXPECT_TRUE(screen.FindBrowserWindow());
    EXPECT_EQ(front.hwnd(), screen.window);
    EXPECT_EQ(nullptr, lockedBrowserWindow);
}

// One non-zero coordinate is enough for a lock: (0, 5) and (5, 0) lock just as (50, 60) does,
// whereas IsValid below needs both coordinates. The lock is cleared at the start of each pass so
// each origin is judged on its own.
TEST_F(BrowserWindow, OriginShowingTheCandidateLocksIt)
{
    for (POINT origin : {POINT{50, 60}, POINT{0, 5}, POINT{5, 0}}) {
        SCOPED_TRACE(std::to_string(origin.x) + "," + std::to_string(origin.y));
        lockedBrowserWindow = nullptr;
        Canvas browser(600, 500);
        screen.originX = origin.x;
        screen.originY = origin.y;
        EXPECT_TRUE(screen.FindBrowserWindow());
        EXPECT_EQ(browser.hwnd(), screen.window);
        EXPECT_EQ(browser.hwnd(), lockedBrowserWindow);
    }
}

TEST_F(BrowserWindow, CoveredOriginFailsOnceThenTheFirstCandidateIsTaken)
{
    Canvas browser(600, 500);
    // Another program's small window over the origin point: not a candidate itself.
    Canvas cover(100, 100, "CoverClass", "Cover");
    screen.originX = 50;
    screen.originY = 60;
    EXPECT_FALSE(screen.FindBrowserWindow());
    EXPECT_EQ(nullptr, screen.window);
    EXPECT_EQ(nullptr, lockedBrowserWindow);

    screen.originX = screen.originY = 0;  // the game-area search clears the origin
    EXPECT_TRUE(screen.FindBrowserWindow());
    EXPECT_EQ(browser.hwnd(), screen.window);
    EXPECT_EQ(nullptr, lockedBrowserWindow);
}

// The lock is set before other exists, so other is created above game and then raised; the search
// still answers with the locked window.
TEST_F(BrowserWindow, LockedWindowIsUsedBehindAnother)
{
    Canvas game(600, 500);
    lockedBrowserWindow = game.hwnd();
    Canvas other(600, 500);
    BringUp(other.hwnd());
    screen.originX = 50;
    screen.originY = 60;
    EXPECT_TRUE(screen.FindBrowserWindow());
    EXPECT_EQ(game.hwnd(), screen.window);
}

// A minimised locked window is cleared from lockedBrowserWindow and the search fails. The next
// search, without an origin, passes over the minimised game and takes other.
TEST_F(BrowserWindow, MinimisedLockIsDroppedThenNothingIsLocked)
{
    Canvas other(600, 500);
    Canvas game(600, 500);
    lockedBrowserWindow = game.hwnd();
    ShowWindow(game.hwnd(), SW_MINIMIZE);
    PumpPending();
    screen.originX = 50;
    screen.originY = 60;
    EXPECT_FALSE(screen.FindBrowserWindow());
    EXPECT_EQ(nullptr, lockedBrowserWindow);

    screen.originX = screen.originY = 0;
    EXPECT_TRUE(screen.FindBrowserWindow());
    EXPECT_EQ(other.hwnd(), screen.window);
    EXPECT_EQ(nullptr, lockedBrowserWindow);
}

TEST_F(BrowserWindow, OwnWindowAndDesktopAreNeverTaken)
{
    Canvas browser(600, 500);
    Canvas own(600, 500, "OwnDialogClass", "Quorvin");
    BringUp(own.hwnd());
    mainDialogWindow = own.hwnd();
    EXPECT_TRUE(screen.FindBrowserWindow());
    EXPECT_EQ(browser.hwnd(), screen.window);

    lockedBrowserWindow = GetDesktopWindow();
    EXPECT_TRUE(screen.FindBrowserWindow());
    EXPECT_EQ(browser.hwnd(), screen.window);
}

TEST_F(BrowserWindow, NoCandidateNoWindow)
{
    EXPECT_FALSE(screen.FindBrowserWindow());
    EXPECT_EQ(nullptr, screen.window);
    EXPECT_FALSE(screen.HasWindow());
}

// Any zero coordinate makes IsValid false. With (5, 5) the result depends only on the window,
// which is shown by clearing the window last.
TEST(GameScreenState, ValidNeedsAWindowAndBothCoordinates)
{
    GameScreenTestAccess screen;
    screen.window = GetDesktopWindow();
    struct Case {
        int x, y;
        bool valid;
    };
    for (const Case c : {Case{0, 5, false}, Case{5, 0, false}, Case{0, 0, false}, Case{5, 5, true}}) {
        screen.originX = c.x;
        screen.originY = c.y;
        EXPECT_EQ(c.valid, screen.IsValid()) << c.x << "," << c.y;
    }
    screen.window = nullptr;
    EXPECT_FALSE(screen.IsValid());
}

}  // namespace
