// The game-area search on real windows: search regions by phase, the anchors
// and their origins, the zoom reset and the browser resize.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Canvas.h"
#include "TestWindows.h"
#include "primitives/Capture.h"
#include "primitives/MouseInput.h"
#include "primitives/TemplateSearch.h"
#include "reader/ElementRects.h"
#include "reader/GameAreaSearch.h"
#include "reader/TestSeams.h"
#include "state/GameAreaFlags.h"
#include "tests/reader/GameScreenTestAccess.h"

namespace {

// Width and height of the test canvas. The search regions below are halves and strips of these
// values: 424 and 300 are their halves, and W / 3 = 282 is where the left third ends.
constexpr int W = 848;
constexpr int H = 600;

std::string PointText(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Fixture that holds one canvas and one game screen. The shared search state is reset before and
// after each test, so every test starts at phase 0, with no locked browser and no known origin.
class GameAreaSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameAreaSearch();
        // Clearing the locked browser lets the search pick the canvas as the browser window anew,
        // instead of one left over from an earlier test.
        lockedBrowserWindow = nullptr;
        mainDialogWindow = nullptr;
    }
    void TearDown() override
    {
        ResetGameAreaSearch();
        lockedBrowserWindow = nullptr;
    }
    void Blank() { canvas.Fill(RECT{0, 0, W, H}, RGB(255, 255, 255)); }
    // In front with the keyboard focus, where Ctrl+0 arrives; false when
    // the window could not be brought there.
    static bool ToFront(HWND window)
    {
        SetForegroundWindow(window);
        SetFocus(window);
        // Pumping lets the activation and focus messages arrive, so that GetForegroundWindow
        // reports the result of the two calls above.
        PumpPending();
        return GetForegroundWindow() == window;
    }
    // Calls the search until it succeeds, at most one full round of phases.
    bool FindWithin(int calls)
    {
        for (int i = 0; i < calls; ++i) {
            if (screen.FindGameArea())
                return true;
        }
        return false;
    }

    Canvas canvas{W, H};
    GameScreenTestAccess screen;
};

TEST(SearchRegions, PhasesCoverTheWindow)
{
    struct Case {
        int phase;
        RECT expected;
    };
    const POINT last = {300, 200};
    // Phases 1 to 4 are the quadrants of the 848 x 600 window. Phase 5 is a vertical strip 424 ±
    // 30, and phase 6 a horizontal strip 300 ± 30. Phase 7 is a 50-pixel square around the last
    // hit: (300, 200) ± 25 gives (275, 175)-(325, 225).
    const Case cases[] = {
        {1, {0, 0, 424, 300}},   {2, {424, 0, 848, 300}}, {3, {0, 300, 424, 600}},   {4, {424, 300, 848, 600}},
        {5, {394, 0, 454, 600}}, {6, {0, 270, 848, 330}}, {7, {275, 175, 325, 225}},
    };
    for (const Case& c : cases) {
        const RECT r = SearchRegion(c.phase, 848, 600, last);
        EXPECT_TRUE(EqualRect(&r, &c.expected)) << "phase " << c.phase;
    }
    // Halves are rounded down: 849 / 2 = 424 and 601 / 2 = 300. The odd extra pixel falls into the
    // right and bottom quadrants.
    const RECT odd = SearchRegion(1, 849, 601, last);
    EXPECT_EQ(424, odd.right);
    EXPECT_EQ(300, odd.bottom);
}

TEST_F(GameAreaSearch, PhasesRunInTurnAndPhaseSevenFollowsTheAnchor)
{
    // (700, 500) lies in the bottom-right quadrant (424..848, 300..600). The first three quadrant
    // phases fail, and the origin stays 0 while they do.
    Blank();
    // Anchor 157 in the bottom-right quadrant: found at the fourth call.
    canvas.PutTemplate(157, 700, 500);
    canvas.Present();
    for (int call = 1; call <= 3; ++call) {
        EXPECT_FALSE(screen.FindGameArea()) << "call " << call;
        EXPECT_EQ(call, searchPhase);
        EXPECT_EQ(0, screen.originX);
    }
    EXPECT_TRUE(screen.FindGameArea());
    EXPECT_EQ(4, searchPhase);
    // The origin is the anchor position plus anchor 157's offset (6, -3) from kAnchorCases: 700 +
    // 6 = 706 and 500 - 3 = 497.
    EXPECT_EQ(PointText(706, 497), PointText(screen.originX, screen.originY));
    EXPECT_TRUE(screen.IsValid());
    EXPECT_EQ(canvas.hwnd(), screen.window);

    // Known origin: the small square around the last hit, which follows the anchor.
    Blank();
    // Moved 10 pixels right, the anchor is still inside (700, 500) ± 25. Phase 7 finds it, and the
    // origin moves by the same 10 pixels to 716.
    canvas.PutTemplate(157, 710, 500);
    canvas.Present();
    EXPECT_TRUE(screen.FindGameArea());
    EXPECT_EQ(7, searchPhase);
    EXPECT_EQ(PointText(716, 497), PointText(screen.originX, screen.originY));
    Box okay;
    InitialElementBox(ElemOkay, &okay);
    // The element rectangles are rebuilt from the new origin. Each is its initial box shifted by
    // originX.
    EXPECT_EQ(716 + okay.left, screen.rects[ElemOkay].left);

    // Gone from the square: phase 7 fails, and the count wraps to phase 1.
    Blank();
    canvas.Present();
    // After a failed phase 7 call, searchPhase still reads 7 and the screen becomes invalid. Only
    // the next call starts over at phase 1.
    EXPECT_FALSE(screen.FindGameArea());
    EXPECT_EQ(7, searchPhase);
    EXPECT_FALSE(screen.IsValid());
    EXPECT_FALSE(screen.FindGameArea());
    EXPECT_EQ(1, searchPhase);
    EXPECT_EQ(25, colorTolerance);
}

struct AnchorCase {
    WORD id;
    int dx, dy;
    bool panel, piece;
};

// Each entry gives a template id, the origin's offset from where the template is drawn, and the
// expected panelAnchor and pieceScreen flags after it is found.
const AnchorCase kAnchorCases[] = {
    {157, 6, -3, false, false}, {994, 0, 0, true, false},      {224, 0, 0, false, false}, {173, 31, 28, false, false},
    {190, 3, 365, false, true}, {192, 102, 366, false, false}, {195, 0, 0, false, false}, {191, 99, 367, false, false},
};

TEST_F(GameAreaSearch, EachAnchorGivesItsOrigin)
{
    for (const AnchorCase& c : kAnchorCases) {
        SCOPED_TRACE("anchor " + std::to_string(c.id));
        // Reset per anchor, so each search starts at phase 1. Otherwise phase 7 would look only
        // around the previous anchor's hit.
        ResetGameAreaSearch();
        Blank();
        const POINT p = {150, 120};  // in the top-left quadrant, searched first
        canvas.PutTemplate(c.id, p.x, p.y);
        canvas.Present();
        ASSERT_TRUE(screen.FindGameArea());
        EXPECT_EQ(PointText(p.x + c.dx, p.y + c.dy), PointText(screen.originX, screen.originY));
        EXPECT_EQ(c.panel, panelAnchor);
        EXPECT_EQ(c.piece, pieceScreen.load());
        // lastAnchorHit records where the template was drawn, not the origin. This is the point
        // phase 7 later centres its square on.
        EXPECT_EQ(PointText(p.x, p.y), PointText(lastAnchorHit.x, lastAnchorHit.y));
        EXPECT_EQ(25, colorTolerance);
    }
}

// Draws anchor 998 with a dark band above and to its right and an orange block below and to its
// right. Without these two fills the anchor alone is not taken, as
// UnconfirmedEdgeLetsTheOtherAnchorsSpeak shows.
void DrawConfirmedEdge(Canvas& canvas, WORD id, POINT p)
{
    canvas.PutTemplate(id, p.x, p.y);
    canvas.Fill(RECT{p.x + 35, p.y - 8, p.x + 100, p.y + 2}, RGB(33, 33, 33));
    canvas.Fill(RECT{p.x + 20, p.y + 12, p.x + 31, p.y + 20}, RGB(255, 150, 0));
}

TEST_F(GameAreaSearch, YellowButtonEdgeAndTheLeftThird)
{
    // Tries x = 281 and x = 282 around W / 3 = 282. The left-third flag must be set for 281 and
    // clear for 282, since the test compares x < W / 3.
    for (int x : {W / 3 - 1, W / 3}) {
        SCOPED_TRACE(x);
        ResetGameAreaSearch();
        Blank();
        DrawConfirmedEdge(canvas, 998, POINT{x, 150});
        canvas.Present();
        ASSERT_TRUE(screen.FindGameArea());
        EXPECT_EQ(PointText(x, 150), PointText(screen.originX, screen.originY));
        EXPECT_EQ(x < W / 3, anchorInLeftThird);
        EXPECT_EQ(25, colorTolerance);
    }
}

TEST_F(GameAreaSearch, UnconfirmedEdgeLetsTheOtherAnchorsSpeak)
{
    Blank();
    // Drawn without the band and the block, anchor 998 is passed over even though it sits in the
    // first quadrant. The search instead takes anchor 224, whose offset is (0, 0).
    canvas.PutTemplate(998, 100, 60);  // no caption, no border
    canvas.PutTemplate(224, 300, 200);
    canvas.Present();
    ASSERT_TRUE(screen.FindGameArea());
    EXPECT_EQ(PointText(300, 200), PointText(screen.originX, screen.originY));
    EXPECT_FALSE(anchorInLeftThird);
}

TEST_F(GameAreaSearch, PanelFlagLastsOneCall)
{
    Blank();
    canvas.PutTemplate(994, 150, 120);
    canvas.Present();
    // The flag set by anchor 994 must not survive into a later hit on a different anchor.
    ASSERT_TRUE(screen.FindGameArea());
    EXPECT_TRUE(panelAnchor);
    Blank();
    canvas.PutTemplate(157, 150, 120);
    canvas.Present();
    ASSERT_TRUE(screen.FindGameArea());
    EXPECT_FALSE(panelAnchor);
}

TEST_F(GameAreaSearch, NoBrowserNoOrigin)
{
    // With the only browser-like window hidden, the search finds no browser at all. It clears the
    // origin it held (set to 7 here), the window and the phase.
    ShowWindow(canvas.hwnd(), SW_HIDE);
    PumpPending();
    screen.originX = screen.originY = 7;
    EXPECT_FALSE(screen.FindGameArea());
    EXPECT_EQ(0, screen.originX);
    EXPECT_EQ(0, screen.originY);
    EXPECT_EQ(nullptr, screen.window);
    EXPECT_EQ(0, searchPhase);
}

TEST_F(GameAreaSearch, ZoomResetWaitsThreeSecondsAndComesOnce)
{
    if (!ToFront(canvas.hwnd()))
        GTEST_SKIP() << "the test window could not be brought to the front";
    // The first call with the canvas in front only marks a zoom reset as pending. No keys are sent
    // yet.
    EXPECT_FALSE(screen.FindGameArea());
    EXPECT_TRUE(zoomResetPending);

    // 2900 ms after the browser change is less than the three seconds the reset waits for, so
    // still no keys.
    browserChangeTick = GetTickCount() - 2900;
    screen.FindGameArea();
    PumpPending();
    EXPECT_TRUE(zoomResetPending);
    EXPECT_TRUE(canvas.keys.empty());

    // At 3000 ms the wait is over. The pending flag clears, and Ctrl+0 arrives as four messages in
    // press-and-release order.
    browserChangeTick = GetTickCount() - 3000;
    screen.FindGameArea();
    WaitPumping(200);
    EXPECT_FALSE(zoomResetPending);
    ASSERT_EQ(4u, canvas.keys.size());
    const Canvas::Key expected[] = {
        {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, '0'}, {WM_KEYUP, '0'}, {WM_KEYUP, VK_CONTROL}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i].message, canvas.keys[i].message) << i;
        EXPECT_EQ(expected[i].key, canvas.keys[i].key) << i;
    }
    // A later call sends nothing more, because the reset is no longer pending.
    screen.FindGameArea();
    WaitPumping(100);
    EXPECT_EQ(4u, canvas.keys.size());
}

TEST(BrowserClasses, ZoomResetAndResize)
{
    struct Case {
        const char* className;
        bool edgeChild;
        bool zoom, resize;
    };
    // The class name decides both answers, except for ApplicationFrameWindow. That class counts
    // for zoom reset and resize only when it has a child titled as an Edge page.
    const Case cases[] = {
        {"IEFrame", false, true, false},
        {"Chrome_WidgetWin_1", false, true, true},
        {"MozillaWindowClass", false, true, false},
        {"ApplicationFrameWindow", true, true, true},
        {"ApplicationFrameWindow", false, false, false},
        {"SomeOtherFrame", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + (c.edgeChild ? " with an Edge child" : ""));
        TestWindow::Options options;
        options.className = c.className;
        // The child is created only for the edgeChild case, and only after the frame exists. The
        // unique_ptr destroys it at the end of each iteration, before the frame.
        TestWindow frame(options);
        TestWindow::Options child;
        child.className = "EdgeChildClass";
        child.title = "Page - Microsoft Edge";
        child.parent = frame.hwnd();
        std::unique_ptr<TestWindow> edge;
        if (c.edgeChild)
            edge = std::make_unique<TestWindow>(child);
        EXPECT_EQ(c.zoom, IsZoomResetBrowser(frame.hwnd()));
        EXPECT_EQ(c.resize, IsResizableBrowser(frame.hwnd()));
    }
}

TEST(BrowserResize, ChromePageGrowsToTheGameSize)
{
    ResetGameAreaSearch();
    lockedBrowserWindow = nullptr;
    TestWindow::Options options;
    options.width = 1000;
    options.height = 800;
    TestWindow browser(options);
    TestWindow::Options pageOptions;
    pageOptions.className = "Chrome_RenderWidgetHostHWND";
    pageOptions.title = "Chrome Legacy Window";
    pageOptions.parent = browser.hwnd();
    TestWindow page(pageOptions);
    auto setPage = [&](int w, int h) {
        SetWindowPos(page.hwnd(), nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpPending();
    };
    auto size = [&]() {
        RECT r;
        GetWindowRect(browser.hwnd(), &r);
        return PointText(r.right - r.left, r.bottom - r.top);
    };
    GameScreenTestAccess screen;
    // Frame 1000 x 800 with a 980 x 650 page. The frame grows so the page becomes 848 + 5 wide and
    // 600 high: 1000 - 980 + 853 = 873 and 800 - 650 + 600 = 750.
    setPage(980, 650);
    // Setting homeIconSeen before each call stands in for the previous call's sighting of the home
    // icon. The resize checks here need that sighting.
    homeIconSeen = true;  // as if the previous call had seen the home icon
    screen.FindGameArea();
    PumpPending();
    EXPECT_EQ(PointText(873, 750), size());

    setPage(853, 600);
    homeIconSeen = true;
    screen.FindGameArea();
    PumpPending();
    // With the page set to 853 x 600 the frame ends at 868 x 750, 5 pixels narrower than after the
    // first call.
    EXPECT_EQ(PointText(868, 750), size());

    setPage(848, 600);
    homeIconSeen = true;
    screen.FindGameArea();
    PumpPending();
    // A page of exactly 848 x 600 leaves the frame at 868 x 750.
    EXPECT_EQ(PointText(868, 750), size());
    // Reset on the way out, because this plain TEST has no fixture TearDown to do it.
    ResetGameAreaSearch();
}

}  // namespace

namespace {

TEST_F(GameAreaSearch, HomeIconByFuzzySearch)
{
    struct Case {
        int spoiled;
        bool found;
    };
    // 23 x 23 = 529 pixels; 15 % of them may differ.
    for (const Case c : {Case{0, true}, Case{60, true}, Case{120, false}}) {
        SCOPED_TRACE(c.spoiled);
        ResetGameAreaSearch();
        Blank();
        const POINT icon = {W - 27, 200};
        canvas.PutTemplate(988, icon.x, icon.y);
        for (int i = 0; i < c.spoiled; ++i)
            canvas.SetPixel(icon.x - 11 + i % 23, icon.y - 11 + i / 23, RGB(255, 0, 255));
        canvas.Present();
        screen.FindGameArea();
        EXPECT_EQ(c.found, homeIconSeen);
        if (c.found) {
            // The first match in raster order: a row higher still fits within the allowance.
            EXPECT_EQ(icon.x, homeIconPos.x);
            EXPECT_LE(std::abs(icon.y - homeIconPos.y), 1);
        }
    }
}

TEST_F(GameAreaSearch, NewWindowSizeDropsTheKnownArea)
{
    Blank();
    canvas.PutTemplate(157, 150, 120);
    canvas.Present();
    // The first hit comes from phase 1. The second call then checks only the square around that
    // hit.
    ASSERT_TRUE(screen.FindGameArea());
    EXPECT_EQ(1, searchPhase);
    ASSERT_TRUE(screen.FindGameArea());
    EXPECT_EQ(7, searchPhase);
    // One pixel less in height is a new window size. The next call must search from phase 1, not
    // phase 7, even though the anchor has not moved.
    SetWindowPos(canvas.hwnd(), nullptr, 0, 0, W, H - 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    ASSERT_TRUE(screen.FindGameArea());
    EXPECT_EQ(1, searchPhase) << "phase 7 wraps to 1 instead of searching around the last hit";
}

TEST_F(GameAreaSearch, HeldPrimaryButtonKeepsTheLastAnswer)
{
    Blank();
    canvas.PutTemplate(190, 150, 120);
    canvas.Present();
    ASSERT_TRUE(screen.FindGameArea());
    EXPECT_TRUE(pieceScreen);
    // The bitmap handle and phase are kept from the first call, so the held-button call can be
    // shown to have taken no new capture and moved no phase.
    const HBITMAP snapshot = windowSnapshot;
    const int phase = searchPhase;

    RECT r;
    GetWindowRect(canvas.hwnd(), &r);
    bool held = false;
    bool answer = false;
    bool pieceFlag = true;
    {
        // The button is released when this object leaves the block. All readings are taken inside
        // the block and checked after it.
        const HeldPrimaryButton button(POINT{r.left + 5, r.top + 5});
        held = IsMouseButtonDown(false);
        answer = screen.FindGameArea();
        pieceFlag = pieceScreen;
    }

    ASSERT_TRUE(held) << "the injected press did not show in the button state";
    EXPECT_TRUE(answer);
    EXPECT_FALSE(pieceFlag);
    EXPECT_EQ(snapshot, windowSnapshot) << "no capture while the button is held";
    EXPECT_EQ(phase, searchPhase);
    // The origin of the earlier answer: anchor 190 drawn at (150, 120) plus its offset (3, 365).
    EXPECT_EQ(PointText(153, 485), PointText(screen.originX, screen.originY));
}

// A browser frame whose page child has a given size; it counts the requests to
// change its size, and may refuse them.
class Frame {
public:
    // Registers a window class under the given name and opens a visible popup of that size at (0,
    // 0). The refusal setting is stored in the window's user data, where FrameProc reads it.
    Frame(const char* className, int width, int height, bool refuseResize) : className_(className)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, className, "Game", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        SetRefusing(refuseResize);
        PumpPending();
    }
    ~Frame()
    {
        DestroyWindow(hwnd_);
        // Unregistering the class lets a later Frame register the same class name with this window
        // procedure again.
        UnregisterClassA(className_, GetModuleHandleA(nullptr));
        PumpPending();
    }
    HWND hwnd() const { return hwnd_; }
    std::string Size() const
    {
        RECT r;
        GetWindowRect(hwnd_, &r);
        return PointText(r.right - r.left, r.bottom - r.top);
    }
    void SetRefusing(bool refuse) { SetWindowLongPtrA(hwnd_, GWLP_USERDATA, refuse ? 1 : 0); }
    // Counts every size-changing position request, refused or not, including ones from ShowWindow.
    // Tests therefore zero it after set-up moves.
    static int resizeRequests;

private:
    static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_WINDOWPOSCHANGING) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            // Requests that keep the size, such as pure moves or z-order changes, are neither
            // counted nor refused.
            if (!(pos->flags & SWP_NOSIZE)) {
                ++resizeRequests;
                if (GetWindowLongPtrA(hwnd, GWLP_USERDATA))
                    pos->flags |= SWP_NOSIZE;
            }
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    const char* className_;
    HWND hwnd_ = nullptr;
};
int Frame::resizeRequests = 0;

// Creates a visible child window with the given class, title and rectangle in parent coordinates.
// Registering a class name a second time fails, and the existing class is then used.
HWND AddChild(HWND parent, const char* className, const char* title, RECT r)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, title, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

TEST_F(GameAreaSearch, EdgeFrameHeightFollowsTheHomeIcon)
{
    ShowWindow(canvas.hwnd(), SW_HIDE);
    Frame edge("ApplicationFrameWindow", 1000, 800, false);
    AddChild(edge.hwnd(), "EdgeTitleClass", "Game - Microsoft Edge", RECT{0, 0, 10, 10});
    // The page child of this Edge frame: it sits at top 90 and is 980 x 650.
    const HWND core = AddChild(edge.hwnd(), "Windows.UI.Core.CoreWindow", "", RECT{10, 90, 990, 740});
    PumpPending();
    homeIconSeen = true;
    homeIconPos = POINT{970, 200};
    screen.FindGameArea();
    PumpPending();
    // Target height: icon y + frame top + 520 - core top = 200 + 0 + 520 - 90 = 630.
    EXPECT_EQ(PointText(1000 - 980 + 848 + 5, 800 - 650 + 630), edge.Size());
    DestroyWindow(core);
}

TEST_F(GameAreaSearch, ZoomResetWaitsForTheBrowserInFront)
{
    if (!ToFront(canvas.hwnd()))
        GTEST_SKIP() << "the test window could not be brought to the front";
    EXPECT_FALSE(screen.FindGameArea());
    ASSERT_TRUE(zoomResetPending);

    // The covering window is 300 x 200. It is the one in front, but it does not take over as the
    // game's browser window.
    Canvas front(300, 200, "FrontClass", "Front");  // too small to pass for a browser
    ASSERT_TRUE(ToFront(front.hwnd()));
    // 5000 ms is well past the three-second wait. The reset is still held back, because the
    // browser is not in front.
    browserChangeTick = GetTickCount() - 5000;
    screen.FindGameArea();
    WaitPumping(200);
    EXPECT_EQ(canvas.hwnd(), screen.window);
    EXPECT_TRUE(zoomResetPending);
    // No keys may reach either window while the browser is behind another one.
    EXPECT_TRUE(front.keys.empty()) << "Ctrl+0 went to the window in front";
    EXPECT_TRUE(canvas.keys.empty());

    ASSERT_TRUE(ToFront(canvas.hwnd()));
    screen.FindGameArea();
    WaitPumping(200);
    // Once the browser is back in front, the same pending reset goes out on the next call.
    EXPECT_FALSE(zoomResetPending);
    EXPECT_EQ(4u, canvas.keys.size());
}

TEST_F(GameAreaSearch, NoResizeInTheCallThatResetsTheZoom)
{
    if (!ToFront(canvas.hwnd()))
        GTEST_SKIP() << "the test window could not be brought to the front";
    // An 800 x 500 page inside the 848 x 600 canvas gives the resize a page to fit.
    const HWND page = AddChild(canvas.hwnd(), "Chrome_RenderWidgetHostHWND", "", RECT{0, 0, 800, 500});
    auto size = [&]() {
        RECT r;
        GetWindowRect(canvas.hwnd(), &r);
        return PointText(r.right - r.left, r.bottom - r.top);
    };
    EXPECT_FALSE(screen.FindGameArea());
    ASSERT_TRUE(zoomResetPending);

    browserChangeTick = GetTickCount() - 3000;
    homeIconSeen = true;  // as if the previous call had seen the home icon
    screen.FindGameArea();
    WaitPumping(200);
    EXPECT_EQ(4u, canvas.keys.size());
    // The call that sends Ctrl+0 must leave the frame at its old size.
    EXPECT_EQ(PointText(W, H), size()) << "resized in the call that sent Ctrl+0";

    homeIconSeen = true;
    screen.FindGameArea();
    PumpPending();
    // The call after it fits the page: 848 - 800 + 853 = 901 wide and 600 - 500 + 600 = 700 high.
    EXPECT_EQ(PointText(W - 800 + 848 + 5, H - 500 + 600), size()) << "the resize comes at the next call";
    DestroyWindow(page);
}

// A Chrome frame of 1000 x 800 whose page child is 980 x 650.
class ChromeResize : public ::testing::Test {
protected:
    // Members are built before SetUp runs. Zeroing resizeRequests here drops any size changes made
    // while the frame and page were being created.
    void SetUp() override
    {
        ResetGameAreaSearch();
        lockedBrowserWindow = nullptr;
        Frame::resizeRequests = 0;
    }
    void TearDown() override { ResetGameAreaSearch(); }
    // One game-area search after one that saw the home icon.
    void Call()
    {
        homeIconSeen = true;
        screen.FindGameArea();
        PumpPending();
    }

    // Declared before page, so the frame exists when page's initialiser creates the child inside
    // it.
    Frame chrome{"Chrome_WidgetWin_1", 1000, 800, false};
    // The page is 980 x 650, inset at (10, 100) in the frame.
    HWND page = AddChild(chrome.hwnd(), "Chrome_RenderWidgetHostHWND", "", RECT{10, 100, 990, 750});
    GameScreenTestAccess screen;
};

TEST_F(ChromeResize, FrameThatKeepsItsSizeIsAskedOnce)
{
    // The refusing frame keeps 1000 x 800. After the first refused request, the next three calls
    // ask nothing.
    chrome.SetRefusing(true);
    for (int call = 0; call < 4; ++call)
        Call();
    EXPECT_EQ("1000,800", chrome.Size());
    EXPECT_EQ(1, Frame::resizeRequests);
}

TEST_F(ChromeResize, RefusalEndsWhenTheSizeChanges)
{
    // Maximised, it keeps its size: asked once, then no more.
    ShowWindow(chrome.hwnd(), SW_MAXIMIZE);
    PumpPending();
    ASSERT_TRUE(IsZoomed(chrome.hwnd()));
    const std::string maximised = chrome.Size();
    chrome.SetRefusing(true);
    Frame::resizeRequests = 0;
    for (int i = 0; i < 3; ++i)
        Call();
    EXPECT_EQ(1, Frame::resizeRequests);
    EXPECT_EQ(maximised, chrome.Size());

    // Restored, it has its old size again, and the page may now be fitted.
    chrome.SetRefusing(false);
    ShowWindow(chrome.hwnd(), SW_RESTORE);
    PumpPending();
    ASSERT_EQ("1000,800", chrome.Size());
    Call();
    // 1000 - 980 + 853 = 873 and 800 - 650 + 600 = 750, as for any unrefusing frame.
    EXPECT_EQ(PointText(1000 - 980 + 848 + 5, 800 - 650 + 600), chrome.Size());
}

TEST_F(ChromeResize, PageGoneSinceItWasFoundResizesNothing)
{
    DestroyWindow(page);
    // The stale page handle is passed after its window is gone. No size request may reach the
    // frame.
    ResizeBrowserToPage(chrome.hwnd(), page, false);
    PumpPending();
    EXPECT_EQ(0, Frame::resizeRequests);
    EXPECT_EQ("1000,800", chrome.Size());
}

}  // namespace
