// The game simulator as the assistant meets it: a browser window of the
// right class with its page child, resized by SetWindowPos, captured from the
// screen, clicked with SendInput, and answering with its log.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "primitives/Capture.h"
#include "primitives/MouseInput.h"
#include "tests/common/Simulator.h"
#include "tests/tools/LookFixture.h"

using namespace looktest;

namespace {

SIZE ClientSize(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

// The game-area origin in the window's own pixels, found as the reader finds it.
POINT SnapshotOrigin(HWND frame)
{
    SnapshotWindow(frame, &windowSnapshot);
    RECT rect;
    GetWindowRect(frame, &rect);
    RECT whole{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    for (const Anchor& a : Anchors()) {
        POINT p{};
        if (Find(a.id, whole, a.tolerance, &p))
            return POINT{p.x + a.originFromHit.x, p.y + a.originFromHit.y};
    }
    return POINT{0, 0};
}

void ClickIn(HWND window, RECT r)
{
    ClickAt(window, r, MousePrimary, false, false, 0, 0);
    WaitPumping(100);
}

TEST(Simulator, ChromeFrameWithPageAnsweringSetWindowPos)
{
    Simulator sim("--screen okay --size 1000x760");
    HWND frame = sim.Frame();
    ASSERT_NE(frame, nullptr);
    HWND page = FindWindowExA(frame, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    ASSERT_NE(page, nullptr);
    SIZE p = ClientSize(page);
    EXPECT_EQ(p.cx, 984);
    EXPECT_EQ(p.cy, 680);
    // the assistant's first resize: width 1000 - 984 + 848 + 5, height 760 - 680 + 600
    SetWindowPos(frame, nullptr, 0, 0, 869, 680, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    EXPECT_TRUE(sim.LogHas("size 869 680 page 853 600"));
    SetWindowPos(frame, nullptr, 0, 0, 864, 680, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    EXPECT_TRUE(sim.LogHas("size 864 680 page 848 600"));
    p = ClientSize(page);
    EXPECT_EQ(p.cx, 848);
    EXPECT_EQ(p.cy, 600);
}

TEST(Simulator, BrowserVariants)
{
    struct Case {
        const char* browser;
        const char* frameClass;
        const char* pageClass;
    };
    const Case cases[] = {{"firefox", "MozillaWindowClass", nullptr},
                          {"ie", "IEFrame", nullptr},
                          {"edge", "ApplicationFrameWindow", "Windows.UI.Core.CoreWindow"}};
    for (const Case& c : cases) {
        Simulator sim(std::string("--screen buy --browser ") + c.browser);
        HWND frame = sim.Frame(c.frameClass);
        ASSERT_NE(frame, nullptr) << c.browser;
        EXPECT_EQ(FindWindowExA(frame, nullptr, "Chrome_RenderWidgetHostHWND", nullptr), nullptr) << c.browser;
        if (c.pageClass) {
            EXPECT_NE(FindWindowExA(frame, nullptr, c.pageClass, nullptr), nullptr) << c.browser;
            EXPECT_NE(FindWindowExA(frame, nullptr, nullptr, "Microsoft Edge"), nullptr) << c.browser;
        }
        EXPECT_NE(SnapshotOrigin(frame).x, 0) << c.browser;
    }
}

// The screen on the screen: captured, its origin found by its anchor, its
// button clicked with SendInput and logged with the element it hit.
TEST(Simulator, CapturedScreenClickedAndLogged)
{
    Simulator sim("--screen okay --size 864x680");
    HWND frame = sim.Frame();
    ASSERT_NE(frame, nullptr);
    POINT o = SnapshotOrigin(frame);
    EXPECT_EQ(o.x, 308);
    EXPECT_EQ(o.y, 452);
    POINT hit{};
    int id = FirstFound(ElementSearches(15), o.x, o.y, &hit);
    EXPECT_EQ(id, 176);
    // the re-centred rectangle of a small Okay
    ClickIn(frame, RECT{hit.x - 25, hit.y - 13, hit.x + 25, hit.y + 10});
    EXPECT_TRUE(sim.LogHas("element=15 on=okay result=stay"));
    ClickIn(frame, RECT{o.x + 400, o.y + 100, o.x + 410, o.y + 110});
    EXPECT_TRUE(sim.LogHas("element=none on=okay result=unexpected"));
    // Ctrl+0, as the zoom reset sends it
    SetForegroundWindow(frame);
    WaitPumping(100);
    INPUT keys[4] = {};
    const WORD vk[4] = {0x11, 0x30, 0x30, 0x11};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = vk[i];
        keys[i].ki.dwFlags = (i >= 2) ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &keys[i], sizeof(INPUT));
    }
    EXPECT_TRUE(sim.LogHas("ctrl0"));
}

// The scripted game: start, the waiting and joining prompts, the piece
// screen, buying, clicked as the reader would click them.
TEST(Simulator, ScenarioAdvancesOnTheShownButtons)
{
    Simulator sim("--size 864x680");
    HWND frame = sim.Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(sim.LogHas("screen lobby step start"));
    POINT o = SnapshotOrigin(frame);
    ASSERT_EQ(o.x, 308);
    POINT hit{};
    ASSERT_EQ(FirstFound(ElementSearches(20), o.x, o.y, &hit), 226);
    ClickIn(frame, RECT{hit.x - 20, hit.y - 12, hit.x + 50, hit.y + 12});
    ASSERT_TRUE(sim.LogHas("result=advance:waiting"));

    HWND waiting = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (waiting = FindWindowA(nullptr, "Waiting for Player")) != nullptr; }));
    WaitPumping(300);
    SnapshotWindow(waiting, &windowSnapshot);
    ASSERT_EQ(FirstFound(ElementSearches(20), 1, 1, &hit), 214);
    ClickIn(waiting, RECT{hit.x - 35, hit.y - 12, hit.x + 35, hit.y + 12});
    ASSERT_TRUE(sim.LogHas("window=prompt") && sim.LogHas("result=advance:joining"));

    HWND joining = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (joining = FindWindowA(nullptr, "Joining Player")) != nullptr; }));
    WaitPumping(300);
    SnapshotWindow(joining, &windowSnapshot);
    ASSERT_EQ(FirstFound(ElementSearches(19), 1, 1, &hit), 215);
    ClickIn(joining, RECT{hit.x - 15, hit.y - 12, hit.x + 15, hit.y + 12});
    ASSERT_TRUE(sim.LogHas("result=advance:pieces"));
    EXPECT_TRUE(WaitFor([] { return FindWindowA(nullptr, "Joining Player") == nullptr; }));

    WaitPumping(300);
    o = SnapshotOrigin(frame);
    ASSERT_EQ(o.y, 452);
    // a click beside the first marker (as the move player clicks a piece)
    const gamesim::Screen* pieces = TestLayout().Find("pieces");
    ASSERT_NE(pieces, nullptr);
    POINT m{pieces->pieces[2].x + gamesim::kBorder, pieces->pieces[2].y + gamesim::kChromeTop};
    ClickIn(frame, RECT{m.x - 3, m.y - 3, m.x + 3, m.y + 3});
    ASSERT_TRUE(sim.LogHas("element=43 on=pieces result=advance:buy"));

    WaitPumping(300);
    o = SnapshotOrigin(frame);
    ASSERT_EQ(FirstFound(ElementSearches(29), o.x, o.y, &hit), 167);
    ClickIn(frame, RECT{o.x - 43, o.y - 74, o.x + 68, o.y - 54});
    EXPECT_TRUE(sim.LogHas("element=29 on=buy result=advance:rent"));
}

}  // namespace
