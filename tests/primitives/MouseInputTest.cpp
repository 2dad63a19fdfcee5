// Real input: SendInput under Wine and Xvfb moves the one cursor of the test
// display, so this executable runs SERIAL. Every test puts back the cursor
// position and the swapped-buttons setting it found.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "primitives/MouseInput.h"

namespace {

struct WindowEvent {
    UINT message;
    int x, y;  // client coordinates
};

struct HookEvent {
    WPARAM message;  // WM_LBUTTONDOWN ... as the low-level hook names the physical button
    POINT point;     // screen
    DWORD time;
};

// A window on its own thread, as the game's is in another process: it records
// the button messages it receives, and a low-level mouse hook on the same
// thread records every mouse event with its time.
class InputRecorder {
public:
    InputRecorder(int x, int y, int width, int height)
    {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([=] { Run(x, y, width, height); });
        WaitForSingleObject(ready_, 10000);
    }
    ~InputRecorder()
    {
        if (window_)
            PostMessageA(window_, WM_CLOSE, 0, 0);
        thread_.join();
        CloseHandle(ready_);
    }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    HWND Window() const { return window_; }

    // Window events arrive asynchronously: wait until count have come in.
    std::vector<WindowEvent> WaitForWindowEvents(size_t count)
    {
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (windowEvents_.size() >= count)
                    return windowEvents_;
            }
            Sleep(1);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return windowEvents_;
    }
    std::vector<HookEvent> WaitForHookEvents(size_t count)
    {
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (hookEvents_.size() >= count)
                    return hookEvents_;
            }
            Sleep(1);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return hookEvents_;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        windowEvents_.clear();
        hookEvents_.clear();
    }

private:
    static InputRecorder*& Current()
    {
        static InputRecorder* current = nullptr;
        return current;
    }

    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam)
    {
        InputRecorder* self = Current();
        if (code == HC_ACTION && self) {
            const MSLLHOOKSTRUCT* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
            // Only SendInput's events: a SetCursorPos of the test may reach the
            // hook late and must not count.
            if (info->flags & LLMHF_INJECTED) {
                std::lock_guard<std::mutex> lock(self->mutex_);
                self->hookEvents_.push_back({wParam, info->pt, info->time});
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        InputRecorder* self = Current();
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            if (self) {
                std::lock_guard<std::mutex> lock(self->mutex_);
                self->windowEvents_.push_back(
                    {message, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            }
            return 0;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    void Run(int x, int y, int width, int height)
    {
        Current() = this;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "QuorvinInputRecorder";
        RegisterClassA(&wc);
        window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, "recorder", WS_POPUP, x, y, width,
                                  height, nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
        const HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, HookProc, GetModuleHandleA(nullptr), 0);
        SetEvent(ready_);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (hook)
            UnhookWindowsHookEx(hook);
        UnregisterClassA(wc.lpszClassName, wc.hInstance);
        Current() = nullptr;
    }

    HANDLE ready_ = nullptr;
    HWND window_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<WindowEvent> windowEvents_;
    std::vector<HookEvent> hookEvents_;
};

// Puts back the cursor position and the button swap that the test found.
class MouseStateGuard {
public:
    MouseStateGuard() : swapped_(GetSystemMetrics(SM_SWAPBUTTON) != 0) { GetCursorPos(&cursor_); }
    ~MouseStateGuard()
    {
        SwapMouseButton(swapped_ ? TRUE : FALSE);
        SetCursorPos(cursor_.x, cursor_.y);
    }
    MouseStateGuard(const MouseStateGuard&) = delete;
    MouseStateGuard& operator=(const MouseStateGuard&) = delete;

private:
    bool swapped_;
    POINT cursor_;
};

bool IsButtonEvent(WPARAM message)
{
    return message != WM_MOUSEMOVE && message != WM_MOUSEWHEEL;
}

std::vector<HookEvent> ButtonEvents(const std::vector<HookEvent>& events)
{
    std::vector<HookEvent> buttons;
    for (const HookEvent& e : events)
        if (IsButtonEvent(e.message))
            buttons.push_back(e);
    return buttons;
}

const int kWindowX = 200;
const int kWindowY = 150;

}  // namespace

TEST(MouseInput, ButtonFlagsFollowTheSwapSetting)
{
    struct Case {
        int button;
        bool swapped;
        DWORD down;
        DWORD up;
    };
    const Case cases[] = {
        {0, false, 0x0002, 0x0004}, {1, false, 0x0008, 0x0010},  {2, false, 0x0020, 0x0040},
        {7, false, 0x0008, 0x0010}, {-1, false, 0x0008, 0x0010}, {0, true, 0x0008, 0x0010},
        {1, true, 0x0002, 0x0004},  {2, true, 0x0020, 0x0040},   {7, true, 0x0002, 0x0004},
    };
    for (const Case& c : cases) {
        DWORD down = 0, up = 0;
        MouseButtonFlags(c.button, c.swapped, &down, &up);
        EXPECT_EQ(c.down, down) << "button " << c.button << " swapped " << c.swapped;
        EXPECT_EQ(c.up, up) << "button " << c.button << " swapped " << c.swapped;
    }
}

TEST(MouseInput, AbsoluteCoordinatesOfAScreenAxis)
{
    struct Case {
        int pixel;
        int size;
        LONG expected;
    };
    const Case cases[] = {
        {0, 1920, 0},
        {1, 1920, 34},
        {960, 1920, 32784},
        {1919, 1920, 65535},
        {0, 1280, 0},
        {1279, 1280, 65535},
        {1023, 1024, 65535},
        {512, 1024, 32799},
        // Far off the screen the coordinate stops at the ends of a LONG.
        {-1, 1280, -51},
        {41000000, 1280, 2100809225},
        {42000000, 1280, LONG_MAX},
        {INT_MAX, 1280, LONG_MAX},
        {-42000000, 1280, LONG_MIN},
        {INT_MIN, 1280, LONG_MIN},
        {0, 1, 0},
        {5, 1, LONG_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MouseAbsoluteCoordinate(c.pixel, c.size)) << "pixel " << c.pixel << " of " << c.size;
}

// One SendInput record: 28 bytes in the shipped 32-bit program, 40 in 64-bit.
#ifndef _WIN64
static_assert(sizeof(INPUT) == 28, "INPUT record of the 32-bit program");
#else
static_assert(sizeof(INPUT) == 40, "INPUT record of the 64-bit build");
#endif

// Measured under Wine 8 at 1280 x 1024: the truncated coordinate of a pixel
// near the left edge (x = 1, 3 ...) can land one pixel to the left, because
// Wine maps back with dx * 1280 / 65536, truncated. So only points that reach
// their pixel exactly on this screen are checked here.
TEST(MouseInput, MoveMouseToReachesEveryCornerOfTheTestScreen)
{
    MouseStateGuard guard;
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    const POINT targets[] = {{0, 0}, {w / 2, h / 2}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {317, 451}};
    for (const POINT& t : targets) {
        MoveMouseTo(t.x, t.y);
        POINT actual = {-1, -1};
        for (int i = 0; i < 200; ++i) {  // the move is processed asynchronously
            GetCursorPos(&actual);
            if (actual.x == t.x && actual.y == t.y)
                break;
            Sleep(1);
        }
        EXPECT_EQ(t.x, actual.x) << "target (" << t.x << ", " << t.y << ") on " << w << "x" << h;
        EXPECT_EQ(t.y, actual.y) << "target (" << t.x << ", " << t.y << ") on " << w << "x" << h;
    }
}

TEST(MouseInput, WindowToScreenAddsTheWindowCorner)
{
    const HWND window =
        CreateWindowExA(0, "STATIC", "w", WS_OVERLAPPEDWINDOW, 120, 80, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    RECT rect;
    GetWindowRect(window, &rect);
    const POINT cases[] = {{0, 0}, {5, 9}, {299, 199}};
    for (const POINT& c : cases) {
        POINT p = c;
        WindowToScreen(window, &p);
        EXPECT_EQ(c.x + rect.left, p.x) << "window point (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(c.y + rect.top, p.y) << "window point (" << c.x << ", " << c.y << ")";
    }
    DestroyWindow(window);
}

TEST(MouseInput, ClicksLandInsideTheAreaWithoutItsRightColumnAndBottomRow)
{
    MouseStateGuard guard;
    SwapMouseButton(FALSE);
    InputRecorder recorder(kWindowX, kWindowY, 300, 260);
    ASSERT_NE(nullptr, recorder.Window());

    struct Case {
        RECT area;
        int clicks;
    };
    const Case cases[] = {
        {{100, 200, 110, 205}, 40},  // x 100..109, y 200..204
        {{5, 7, 6, 8}, 3},           // only (5, 7)
        {{0, 0, 3, 2}, 12},
    };
    srand(4711);
    for (const Case& c : cases) {
        recorder.Clear();
        bool seenLeft = false, seenRight = false, seenTop = false, seenBottom = false;
        for (int i = 0; i < c.clicks; ++i)
            ASSERT_TRUE(ClickAt(recorder.Window(), c.area, 0, false, false, 0, 0));
        const std::vector<WindowEvent> events = recorder.WaitForWindowEvents(2 * c.clicks);
        ASSERT_EQ(static_cast<size_t>(2 * c.clicks), events.size());
        for (const WindowEvent& e : events) {
            EXPECT_TRUE(e.message == WM_LBUTTONDOWN || e.message == WM_LBUTTONUP) << "message " << e.message;
            EXPECT_GE(e.x, c.area.left) << "click at (" << e.x << ", " << e.y << ")";
            EXPECT_LE(e.x, c.area.right - 1) << "click at (" << e.x << ", " << e.y << ")";
            EXPECT_GE(e.y, c.area.top) << "click at (" << e.x << ", " << e.y << ")";
            EXPECT_LE(e.y, c.area.bottom - 1) << "click at (" << e.x << ", " << e.y << ")";
            seenLeft |= e.x == c.area.left;
            seenRight |= e.x == c.area.right - 1;
            seenTop |= e.y == c.area.top;
            seenBottom |= e.y == c.area.bottom - 1;
        }
        // Enough clicks to reach the first and last column and row.
        EXPECT_TRUE(seenLeft && seenRight && seenTop && seenBottom)
            << "area (" << c.area.left << ", " << c.area.top << ", " << c.area.right << ", " << c.area.bottom << ")";
    }
}

TEST(MouseInput, PressLengthsDoubleClickGapAndCursorRestore)
{
    MouseStateGuard guard;
    SwapMouseButton(FALSE);
    InputRecorder recorder(kWindowX, kWindowY, 300, 260);
    ASSERT_NE(nullptr, recorder.Window());
    SetCursorPos(20, 30);

    const RECT area = {40, 50, 60, 70};
    const DWORD msAfter = 60;
    // The random numbers ClickAt will draw: x, y, then one press length per press.
    srand(99);
    const int x = rand() % 20 + 40;
    const int y = rand() % 20 + 50;
    const int press1 = 8 + rand() % 8;
    const int press2 = 8 + rand() % 8;
    srand(99);
    recorder.Clear();
    ASSERT_TRUE(ClickAt(recorder.Window(), area, 0, true, true, msAfter, 0));

    POINT after;
    GetCursorPos(&after);
    EXPECT_EQ(20, after.x);
    EXPECT_EQ(30, after.y);

    const std::vector<WindowEvent> window = recorder.WaitForWindowEvents(4);
    const UINT expectedMessages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
    ASSERT_EQ(4u, window.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(expectedMessages[i], window[i].message) << "event " << i;
        EXPECT_EQ(x, window[i].x) << "event " << i;
        EXPECT_EQ(y, window[i].y) << "event " << i;
    }

    // move, down, up, down, up, move back
    const std::vector<HookEvent> hook = recorder.WaitForHookEvents(6);
    ASSERT_EQ(6u, hook.size());
    const WPARAM expectedHook[] = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,
                                   WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_MOUSEMOVE};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(expectedHook[i], hook[i].message) << "hook event " << i;
    EXPECT_EQ(kWindowX + x, hook[0].point.x);
    EXPECT_EQ(kWindowY + y, hook[0].point.y);
    EXPECT_EQ(20, hook[5].point.x);
    EXPECT_EQ(30, hook[5].point.y);

    // Sleeps last at least what was asked; the upper bounds only tell one
    // pause from another and leave room for a busy machine.
    struct Gap {
        const char* what;
        size_t from, to;
        DWORD least, most;
    };
    const Gap gaps[] = {
        {"first press", 1, 2, static_cast<DWORD>(press1), static_cast<DWORD>(press1) + 100},
        {"gap between the clicks", 2, 3, 10, 110},
        {"second press", 3, 4, static_cast<DWORD>(press2), static_cast<DWORD>(press2) + 100},
        {"msAfter", 4, 5, msAfter, msAfter + 100},
    };
    EXPECT_GE(press1, 8);
    EXPECT_LE(press1, 15);
    EXPECT_GE(press2, 8);
    EXPECT_LE(press2, 15);
    for (const Gap& g : gaps) {
        const DWORD actual = hook[g.to].time - hook[g.from].time;
        EXPECT_GE(actual, g.least) << g.what;
        EXPECT_LE(actual, g.most) << g.what;
    }
}

TEST(MouseInput, WithoutRestoreTheCursorStaysAndMsAfterIsNotWaited)
{
    MouseStateGuard guard;
    SwapMouseButton(FALSE);
    InputRecorder recorder(kWindowX, kWindowY, 300, 260);
    ASSERT_NE(nullptr, recorder.Window());
    recorder.Clear();
    const DWORD start = GetTickCount();
    ASSERT_TRUE(ClickAt(recorder.Window(), RECT{10, 10, 11, 11}, 0, false, false, 5000, 0));
    EXPECT_LT(GetTickCount() - start, 5000u);
    POINT after;
    GetCursorPos(&after);
    EXPECT_EQ(kWindowX + 10, after.x);
    EXPECT_EQ(kWindowY + 10, after.y);
    EXPECT_EQ(3u, recorder.WaitForHookEvents(3).size());  // move, down, up
}

TEST(MouseInput, SwappedButtonsSendTheOtherPhysicalButton)
{
    MouseStateGuard guard;
    InputRecorder recorder(kWindowX, kWindowY, 300, 260);
    ASSERT_NE(nullptr, recorder.Window());

    struct Case {
        bool swapped;
        int button;
        WPARAM hookDown;
        WPARAM hookUp;
    };
    const Case cases[] = {
        {false, 0, WM_LBUTTONDOWN, WM_LBUTTONUP}, {false, 1, WM_RBUTTONDOWN, WM_RBUTTONUP},
        {false, 2, WM_MBUTTONDOWN, WM_MBUTTONUP}, {true, 0, WM_RBUTTONDOWN, WM_RBUTTONUP},
        {true, 1, WM_LBUTTONDOWN, WM_LBUTTONUP},  {true, 2, WM_MBUTTONDOWN, WM_MBUTTONUP},
    };
    for (const Case& c : cases) {
        SwapMouseButton(c.swapped ? TRUE : FALSE);
        ASSERT_EQ(c.swapped, GetSystemMetrics(SM_SWAPBUTTON) != 0);
        recorder.Clear();
        ASSERT_TRUE(ClickAt(recorder.Window(), RECT{30, 30, 40, 40}, c.button, false, false, 0, 0));
        const std::vector<HookEvent> buttons = ButtonEvents(recorder.WaitForHookEvents(3));
        ASSERT_EQ(2u, buttons.size()) << "button " << c.button << " swapped " << c.swapped;
        EXPECT_EQ(c.hookDown, buttons[0].message) << "button " << c.button << " swapped " << c.swapped;
        EXPECT_EQ(c.hookUp, buttons[1].message) << "button " << c.button << " swapped " << c.swapped;
        // Wine 8 does not apply the swap to injected input: the window gets
        // the message of the physical button sent (WM_RBUTTONDOWN for button 0
        // when swapped; Windows would deliver the primary button's). So only
        // the chosen physical button is checked, and that the click arrived.
        EXPECT_EQ(2u, recorder.WaitForWindowEvents(2).size()) << "button " << c.button << " swapped " << c.swapped;
    }
}

TEST(MouseInput, ClickAtOnAGoneWindowOrAnEmptyAreaSendsNothing)
{
    MouseStateGuard guard;
    InputRecorder recorder(kWindowX, kWindowY, 300, 260);
    ASSERT_NE(nullptr, recorder.Window());
    const HWND gone = CreateWindowExA(0, "STATIC", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);

    struct Case {
        const char* what;
        HWND window;
        RECT area;
    };
    const Case cases[] = {
        {"destroyed window", gone, {10, 10, 20, 20}},
        {"zero width", recorder.Window(), {10, 10, 10, 20}},
        {"zero height", recorder.Window(), {10, 10, 20, 10}},
        {"negative width", recorder.Window(), {20, 10, 10, 20}},
        {"negative height", recorder.Window(), {10, 20, 20, 10}},
    };
    for (const Case& c : cases) {
        recorder.Clear();
        EXPECT_FALSE(ClickAt(c.window, c.area, 0, true, false, 0, 0)) << c.what;
        // A marker move shows that everything sent before it has arrived.
        MoveMouseTo(600, 700);
        const std::vector<HookEvent> events = recorder.WaitForHookEvents(1);
        ASSERT_EQ(1u, events.size()) << c.what;
        EXPECT_EQ(600, events[0].point.x) << c.what;
        EXPECT_EQ(700, events[0].point.y) << c.what;
    }
}

TEST(MouseInput, IsMouseButtonDownReadsThePrimaryButton)
{
    MouseStateGuard guard;
    InputRecorder recorder(kWindowX, kWindowY, 300, 260);
    SetCursorPos(kWindowX + 5, kWindowY + 5);
    struct Case {
        bool swapped;
        DWORD down;
        DWORD up;
        bool primary;
    };
    const Case cases[] = {
        {false, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true},
        {false, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false},
        {true, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, true},
        {true, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, false},
    };
    // Sends one button event and waits until the hook has seen it (the state
    // that GetAsyncKeyState reads is then up to date).
    auto send = [&](DWORD flags) {
        recorder.Clear();
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof(INPUT));
        for (size_t n = 1; n < 10; ++n)
            if (!ButtonEvents(recorder.WaitForHookEvents(n)).empty())
                return true;
        return false;
    };
    for (const Case& c : cases) {
        SwapMouseButton(c.swapped ? TRUE : FALSE);
        EXPECT_TRUE(send(c.down)) << "flags " << c.down;
        EXPECT_EQ(c.primary, IsMouseButtonDown(false)) << "held down, swapped " << c.swapped << " flags " << c.down;
        EXPECT_EQ(!c.primary, IsMouseButtonDown(true)) << "held down, swapped " << c.swapped << " flags " << c.down;
        // Released whatever happened above, so that no button stays down.
        EXPECT_TRUE(send(c.up)) << "flags " << c.up;
        EXPECT_FALSE(IsMouseButtonDown(false)) << "released, swapped " << c.swapped;
        EXPECT_FALSE(IsMouseButtonDown(true)) << "released, swapped " << c.swapped;
    }
}

namespace {

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        int* count = reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        ++*count;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

TEST(MouseInput, WaitPumpingKeepsATimerFiring)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuorvinTimerCounter";
    RegisterClassA(&wc);
    const HWND window =
        CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    int ticks = 0;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&ticks));
    SetTimer(window, 1, 10, nullptr);

    const DWORD start = GetTickCount();
    WaitPumping(200);
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 200u);
    EXPECT_GE(ticks, 3) << "timer messages dispatched during the wait";

    KillTimer(window, 1);
    DestroyWindow(window);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

TEST(MouseInput, WaitPumpingOfZeroLeavesTheQueueAlone)
{
    const UINT marker = WM_APP + 17;
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), marker, 1, 2));
    WaitPumping(0);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, marker, marker, PM_REMOVE)) << "the posted message is still queued";
}

TEST(MouseInput, PumpMessagesKeepsAQuitForTheThreadsLoop)
{
    const UINT marker = WM_APP + 18;
    PostThreadMessageA(GetCurrentThreadId(), marker, 0, 0);
    PostQuitMessage(42);
    PumpMessages();
    // Left behind: the quit alone (PeekMessage returns WM_QUIT whatever the filter).
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(42u, msg.wParam);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "left over: message " << msg.message;

    // A quit during a wait survives the wait too.
    PostQuitMessage(7);
    WaitPumping(20);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(7u, msg.wParam);
}
