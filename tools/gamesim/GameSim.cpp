// The game simulator: a window that plays the part of a browser showing the
// game, so that the assistant can be tested end to end under Wine.
//
//   gamesim [--browser chrome|firefox|ie|edge] [--screen NAME] [--scenario FILE]
//           [--log FILE] [--size WxH] [--pos X,Y] [--quit-after SECONDS]
//
// Without --screen it plays the scenario (the built-in whole game unless a
// file is given): a click inside a shown button goes on to the step that the
// scenario names for that element; every other click changes nothing. With
// --screen it shows that screen and stays there. Every click, resize, Ctrl+0
// and change of screen is written to the log (default gamesim.log).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/gamesim/Layout.h"
#include "tools/gamesim/Painter.h"
#include "tools/gamesim/Scenario.h"
#include "tools/gamesim/SimLog.h"

using namespace gamesim;

namespace {

// Window class names and captions that make the simulator's windows look like one browser kind to
// the program searching for them; --browser picks an entry by name, and the first entry is the
// default.
struct BrowserKind {
    const char* name;
    const char* frameClass;
    const char* pageClass;
    const char* title;
};

const BrowserKind kBrowsers[] = {
    {"chrome", "Chrome_WidgetWin_1", "Chrome_RenderWidgetHostHWND", "Quorvin Board Game - Google Chrome"},
    {"firefox", "MozillaWindowClass", "MozillaCompositorWindowClass", "Quorvin Board Game - Mozilla Firefox"},
    {"ie", "IEFrame", "Internet Explorer_Server", "Quorvin Board Game - Internet Explorer"},
    {"edge", "ApplicationFrameWindow", "Windows.UI.Core.CoreWindow", "Quorvin Board Game"},
};
// Class of the top-level prompt pop-up, shared by every browser kind.
const char kPromptClass[] = "GameSimPrompt";
const char kEdgeTitleClass[] = "ApplicationFrameTitleBarWindow";
const UINT_PTR kQuitTimer = 1;
const POINT kPromptPos = {40, 800};  // below the browser, never over its anchors

// All of the simulator's state lives in one global instance, because the window procedures have no
// other way to reach it. screen and step point into layout and scenario, so those must not change
// once the windows exist. art is set by main only for the life of the message loop.
struct Sim {
    const BrowserKind* browser = &kBrowsers[0];
    Layout layout;
    Scenario scenario;
    bool fixedScreen = false;
    const Screen* screen = nullptr;
    const Step* step = nullptr;
    Numbers numbers;
    SimLog log;
    ArtCache* art = nullptr;
    HWND frame = nullptr;
    HWND page = nullptr;
    HWND prompt = nullptr;
};

Sim sim;

// Chrome's page is the child of that class; for Edge the core window.
void LayOutPage()
{
    // Fits the page child into the frame's client area, minus the side borders and the drawn bar
    // on top, with each side clamped to zero when the frame is smaller than its chrome. It then
    // logs both sizes, giving a page of 0 0 when there is none.
    RECT client;
    GetClientRect(sim.frame, &client);
    int w = client.right, h = client.bottom;
    if (sim.page) {
        MoveWindow(sim.page, kBorder, kChromeTop, w - 2 * kBorder > 0 ? w - 2 * kBorder : 0,
                   h - kChromeTop - kBorder > 0 ? h - kChromeTop - kBorder : 0, TRUE);
        // The page is laid out again from its new width (the home icon keeps to
        // its right edge); a shrinking window invalidates nothing by itself.
        InvalidateRect(sim.page, nullptr, FALSE);
    }
    RECT pr{};
    if (sim.page)
        GetClientRect(sim.page, &pr);
    sim.log.Line("size %d %d page %ld %ld", w, h, pr.right, pr.bottom);
}

// Replaces any prompt window with the current screen's prompt, destroying and recreating it on
// every change. The new prompt is topmost at a fixed place and takes the foreground; a screen
// without a prompt hands the foreground back to the frame.
void ShowPrompt()
{
    if (sim.prompt) {
        DestroyWindow(sim.prompt);
        sim.prompt = nullptr;
    }
    if (sim.screen && !sim.screen->promptKind.empty()) {
        sim.prompt = CreateWindowExA(WS_EX_TOPMOST, kPromptClass, PromptTitle(sim.screen->promptKind),
                                     WS_POPUP | WS_VISIBLE, kPromptPos.x, kPromptPos.y, sim.screen->promptWidth,
                                     sim.screen->promptHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(sim.prompt);
    } else if (sim.frame) {
        SetForegroundWindow(sim.frame);
    }
}

// Moves to a scenario step. Both the label and the screen it names must exist; otherwise an error
// is logged and the current step and screen stay as they were. The step's score and tokens replace
// the shown numbers before the repaint.
bool GoTo(const std::string& label)
{
    const Step* step = sim.scenario.Find(label);
    const Screen* screen = step ? sim.layout.Find(step->screen) : nullptr;
    if (!screen) {
        sim.log.Line("error step %s has no screen", label.c_str());
        return false;
    }
    sim.step = step;
    sim.screen = screen;
    sim.numbers.score = step->score;
    sim.numbers.tokens = step->tokens;
    sim.log.Line("screen %s step %s", screen->name.c_str(), label.c_str());
    if (sim.page)
        InvalidateRect(sim.page, nullptr, FALSE);
    ShowPrompt();
    return true;
}

// Returns the first area that contains the point, edges included, so where hit lines overlap the
// earlier one wins; 0 stands for "no element", so element ids must be non-zero to be found.
int HitElement(const std::vector<HitArea>& hits, int x, int y)
{
    for (const HitArea& h : hits)
        if (x >= h.box.left && x <= h.box.right && y >= h.box.top && y <= h.box.bottom)
            return h.element;
    return 0;
}

// A click at (x, y) of the surface's own coordinates; wx, wy in its window's.
void OnClick(const char* where, const std::vector<HitArea>* hits, int x, int y, int wx, int wy)
{
    // The outcome is decided in order. A point outside every area is "unexpected". Inside an area
    // on a fixed screen, or before any step, it is "stay". Otherwise the step's transition for
    // that element is used, or failing that its kAnyElement transition, giving "advance"; with no
    // transition at all the click is "unexpected". The screen position comes from the cursor, not
    // from the message.
    POINT screenPt{};
    GetCursorPos(&screenPt);
    int element = hits ? HitElement(*hits, x, y) : 0;
    const char* name = sim.screen ? sim.screen->name.c_str() : "-";
    if (!element) {
        sim.log.Line("click %d %d window=%s screen=%ld,%ld element=none on=%s result=unexpected", wx, wy, where,
                     screenPt.x, screenPt.y, name);
        return;
    }
    if (sim.fixedScreen || !sim.step) {
        sim.log.Line("click %d %d window=%s screen=%ld,%ld element=%d on=%s result=stay", wx, wy, where, screenPt.x,
                     screenPt.y, element, name);
        return;
    }
    auto it = sim.step->next.find(element);
    if (it == sim.step->next.end())
        it = sim.step->next.find(kAnyElement);
    if (it == sim.step->next.end()) {
        sim.log.Line("click %d %d window=%s screen=%ld,%ld element=%d on=%s result=unexpected", wx, wy, where,
                     screenPt.x, screenPt.y, element, name);
        return;
    }
    std::string next = it->second;
    sim.log.Line("click %d %d window=%s screen=%ld,%ld element=%d on=%s result=advance:%s", wx, wy, where, screenPt.x,
                 screenPt.y, element, name, next.c_str());
    GoTo(next);
}

void OnKey(WPARAM key)
{
    // Only Ctrl+0 is logged; the high bit of GetKeyState shows that Control was held when the key
    // message was generated.
    if (key == '0' && (GetKeyState(VK_CONTROL) & 0x8000))
        sim.log.Line("ctrl0");
}

// Paints through a memory bitmap so that a capture never sees half a screen.
template <typename Paint>
void BufferedPaint(HWND window, Paint paint)
{
    // The client area is drawn into a memory bitmap and copied to the window in one BitBlt. A
    // zero-sized client area still gets a 1x1 bitmap, so the GDI calls have valid objects. The old
    // bitmap is selected back before deletion, and BeginPaint/EndPaint always run, so the update
    // region is validated even when allocation fails.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap =
        CreateCompatibleBitmap(dc, client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1);
    if (memory && bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        paint(memory, client.right, client.bottom);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
    EndPaint(window, &ps);
}

LRESULT FrameProcImpl(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // WM_SIZE already arrives while CreateWindowExA is running, before sim.frame is assigned;
        // main lays out the page itself once the page exists.
        if (sim.frame)
            LayOutPage();
        return 0;
    // Returning 1 skips background erasing, which the buffered paint makes unnecessary and which
    // would show as flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: BufferedPaint(window, [](HDC dc, int w, int h) { PaintChrome(dc, w, h); }); return 0;
    case WM_KEYDOWN: OnKey(wParam); return 0;
    case WM_LBUTTONDOWN:
        // The frame has no hit areas, so every click on it is logged as unexpected. The short
        // casts keep negative coordinates negative.
        OnClick("frame", nullptr, 0, 0, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_TIMER:
        // The --quit-after timer ends the run by destroying the frame, whose WM_DESTROY then ends
        // the message loop.
        if (wParam == kQuitTimer)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT PageProcImpl(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        BufferedPaint(window, [](HDC dc, int w, int h) {
            if (sim.screen)
                PaintPage(dc, *sim.screen, w, h, *sim.art, sim.numbers);
        });
        return 0;
    case WM_KEYDOWN: OnKey(wParam); return 0;
    case WM_LBUTTONDOWN: {
        int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        // Hits are tested in page coordinates, but the click is logged in frame coordinates by
        // adding the border and bar offsets.
        OnClick("page", sim.screen ? &sim.screen->page.hits : nullptr, x, y, x + kBorder, y + kChromeTop);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT PromptProcImpl(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        BufferedPaint(window, [](HDC dc, int, int) {
            if (sim.screen)
                PaintPrompt(dc, *sim.screen, *sim.art);
        });
        return 0;
    case WM_KEYDOWN: OnKey(wParam); return 0;
    case WM_LBUTTONDOWN: {
        int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        // The prompt is a top-level pop-up, so its surface and window coordinates are the same.
        OnClick("prompt", sim.screen ? &sim.screen->prompt.hits : nullptr, x, y, x, y);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// No exception may leave a window procedure: one that arrives here (memory
// exhaustion) is logged and the message counts as handled.
template <LRESULT (*Impl)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Guarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each instantiation wraps one procedure, giving every window class its own WNDPROC behind the
    // same guard.
    try {
        return Impl(window, message, wParam, lParam);
    } catch (const std::exception& e) {
        sim.log.Line("error %s", e.what());
        return 0;
    }
}

// Classes get no background brush, since every procedure here handles erasing itself; false is
// returned when registration fails, for example for a class name already registered in this
// process.
bool Register(const char* className, WNDPROC proc)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    return RegisterClassA(&wc) != 0;
}

// Binary mode keeps the bytes as written; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The message goes both to stderr and to the log; 2 is the process exit code for every setup
// failure.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "gamesim: %s\n", message.c_str());
    sim.log.Line("error %s", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string screenName, scenarioFile, logFile = "gamesim.log";
    int width = 1000, height = 760, x = 0, y = 0, quitAfter = 0;
    // Options come as option/value pairs; a last option with no value after it is ignored, while
    // any unknown option stops the run.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string opt = argv[i], val = argv[i + 1];
        if (opt == "--browser") {
            // Reset first, so that an unknown name fails even after an earlier valid --browser.
            sim.browser = nullptr;
            for (const BrowserKind& b : kBrowsers)
                if (val == b.name)
                    sim.browser = &b;
            if (!sim.browser)
                return Fail("unknown browser " + val);
        } else if (opt == "--screen") {
            screenName = val;
        } else if (opt == "--scenario") {
            scenarioFile = val;
        } else if (opt == "--log") {
            logFile = val;
        } else if (opt == "--size") {
            if (std::sscanf(val.c_str(), "%dx%d", &width, &height) != 2)
                return Fail("bad size " + val);
        } else if (opt == "--pos") {
            if (std::sscanf(val.c_str(), "%d,%d", &x, &y) != 2)
                return Fail("bad position " + val);
        } else if (opt == "--quit-after") {
            // Zero, a negative number or non-numeric text means the simulator never quits by
            // itself.
            quitAfter = std::atoi(val.c_str());
        } else {
            return Fail("unknown option " + opt);
        }
    }
    // The log is opened only after all options are read, so that --log decides its file.
    sim.log.Open(logFile);

    HMODULE module = GetModuleHandleA(nullptr);
    std::string error;
    // An absent LAYOUT resource parses as an empty layout, so every screen lookup below then
    // fails.
    if (!ParseLayout(LoadTextResource(module, "LAYOUT"), sim.layout, error))
        return Fail(error);
    std::string scenarioText = scenarioFile.empty() ? LoadTextResource(module, "SCENARIO") : ReadFile(scenarioFile);
    // With --screen the scenario is not parsed at all, so a broken scenario does not stop a
    // fixed-screen run.
    if (screenName.empty() && !ParseScenario(scenarioText, sim.scenario, error))
        return Fail(error);
    if (!screenName.empty()) {
        sim.fixedScreen = true;
        sim.screen = sim.layout.Find(screenName);
        if (!sim.screen)
            return Fail("unknown screen " + screenName);
    } else {
        // Each step's screen is checked up front, so later GoTo calls fail only for labels the
        // scenario lacks.
        for (const Step& s : sim.scenario.steps)
            if (!sim.layout.Find(s.screen))
                return Fail("scenario step " + s.label + " shows unknown screen " + s.screen);
    }

    // The art cache lives in main's frame; sim.art is cleared after the loop, before the cache is
    // destroyed.
    ArtCache art(module);
    sim.art = &art;
    if (!Register(sim.browser->frameClass, Guarded<FrameProcImpl>) ||
        !Register(sim.browser->pageClass, Guarded<PageProcImpl>) || !Register(kPromptClass, Guarded<PromptProcImpl>) ||
        !Register(kEdgeTitleClass, DefWindowProcA))
        return Fail("cannot register the window classes");

    // A pop-up frame: window and client coordinates are the same, and the
    // browser's bar is drawn by ourselves, the same on every system.
    sim.frame = CreateWindowExA(0, sim.browser->frameClass, sim.browser->title, WS_POPUP | WS_CLIPCHILDREN, x, y, width,
                                height, nullptr, nullptr, module, nullptr);
    if (!sim.frame)
        return Fail("cannot create the browser window");
    // The edge kind also gets a title-bar child of its own class, given a fixed caption.
    if (std::string(sim.browser->name) == "edge")
        CreateWindowExA(0, kEdgeTitleClass, "Microsoft Edge", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, sim.frame, nullptr,
                        module, nullptr);
    // The page starts at a placeholder size; LayOutPage below gives it its real one.
    sim.page = CreateWindowExA(0, sim.browser->pageClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, sim.frame, nullptr,
                               module, nullptr);
    sim.log.Line("start browser=%s frame=%s size=%dx%d", sim.browser->name, sim.browser->frameClass, width, height);
    LayOutPage();
    ShowWindow(sim.frame, SW_SHOW);
    SetForegroundWindow(sim.frame);
    if (sim.fixedScreen) {
        sim.log.Line("screen %s fixed", sim.screen->name.c_str());
        ShowPrompt();
    } else {
        // Play begins at the first step of the scenario.
        GoTo(sim.scenario.steps.front().label);
    }
    if (quitAfter > 0)
        SetTimer(sim.frame, kQuitTimer, static_cast<UINT>(quitAfter) * 1000u, nullptr);

    MSG msg;
    // The loop ends when GetMessageA returns 0 for WM_QUIT or -1 on error.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The prompt has no owner, so destroying the frame does not take it along.
    if (sim.prompt)
        DestroyWindow(sim.prompt);
    sim.art = nullptr;
    sim.log.Line("quit");
    return 0;
}
