#include "reader/GameAreaSearch.h"

#include <cstring>
#include <string>

#include "primitives/Capture.h"
#include "primitives/ColorSearch.h"
#include "primitives/MouseInput.h"
#include "primitives/SearchCache.h"
#include "primitives/TemplateSearch.h"
#include "reader/ButtonEdge.h"
#include "reader/GameScreen.h"
#include "reader/TestSeams.h"
#include "reader/WindowFinder.h"
#include "res/GameResourceIds.h"
#include "state/GameAreaFlags.h"

bool gameAreaFound = false;
int searchPhase = 0;
POINT lastAnchorHit = {0, 0};
HWND prevBrowserWindow = nullptr;
DWORD browserChangeTick = 0;
bool browserSeen = false;
HWND resizeRefusedWindow = nullptr;
HWND resizeRequestWindow = nullptr;
RECT resizeRequestFrom = {0, 0, 0, 0};
RECT prevBrowserRect = {0, 0, 0, 0};
RECT browserRect = {0, 0, 0, 0};
bool homeIconSeen = false;
POINT homeIconPos = {0, 0};

namespace {

constexpr DWORD ZoomResetDelayMs = 3000;
constexpr int PageWidth = 848;
constexpr int PageHeight = 600;
constexpr int HomeIconMismatchPercent = 15;

enum class AnchorFlag { None, Panel, PieceScreen };

struct Anchor {
    WORD id;
    int tolerance;
    int dx, dy;  // origin = hit point + (dx, dy)
    AnchorFlag flag;
};

// Rows 2 to 9 of the anchors; the yellow-button edge (row 1) comes first.
const Anchor kAnchors[] = {
    {IDB_ANCHOR_157, 5, 6, -3, AnchorFlag::None},          {IDB_ANCHOR_994, 10, 0, 0, AnchorFlag::Panel},
    {IDB_ANCHOR_224, 10, 0, 0, AnchorFlag::None},          {IDB_ANCHOR_173, 10, 31, 28, AnchorFlag::None},
    {IDB_ANCHOR_190, 10, 3, 365, AnchorFlag::PieceScreen}, {IDB_ANCHOR_192, 10, 102, 366, AnchorFlag::None},
    {IDB_ANCHOR_195, 20, 0, 0, AnchorFlag::None},          {IDB_ANCHOR_191, 10, 99, 367, AnchorFlag::None},
};

std::string ClassOf(HWND window)
{
    char name[257];  // class names are at most 256 characters
    std::memset(name, 0, sizeof name);
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool HasEdgeChild(HWND window)
{
    HWND parent = window;
    return FindChildByTitle(parent, "Microsoft Edge", false) != nullptr;
}

// The browsers whose window the search adjusts. Every one gets the zoom reset;
// the first entry whose name is part of the window's class decides.
struct BrowserClass {
    const char* name;
    bool resized;         // also sized to the game's page
    bool needsEdgeChild;  // only with a "Microsoft Edge" child: the Edge app frame
};

const BrowserClass kBrowserClasses[] = {
    {"IEFrame", false, false},
    {"Chrome_WidgetWin_1", true, false},
    {"MozillaWindowClass", false, false},
    {"ApplicationFrameWindow", true, true},
};

// NULL for a window of none of these browsers.
const BrowserClass* FindBrowserClass(HWND window)
{
    const std::string name = ClassOf(window);
    for (const BrowserClass& browser : kBrowserClasses) {
        if (name.find(browser.name) != std::string::npos)
            return !browser.needsEdgeChild || HasEdgeChild(window) ? &browser : nullptr;
    }
    return nullptr;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

void SendKey(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(INPUT));
}

}  // namespace

bool IsZoomResetBrowser(HWND window)
{
    return FindBrowserClass(window) != nullptr;
}

bool IsResizableBrowser(HWND window)
{
    const BrowserClass* browser = FindBrowserClass(window);
    return browser && browser->resized;
}

RECT SearchRegion(int phase, int w, int h, POINT last)
{
    switch (phase) {
    case 1: return RECT{0, 0, w / 2, h / 2};
    case 2: return RECT{w / 2, 0, w, h / 2};
    case 3: return RECT{0, h / 2, w / 2, h};
    case 4: return RECT{w / 2, h / 2, w, h};
    case 5: return RECT{w / 2 - 30, 0, w / 2 + 30, h};
    case 6: return RECT{0, h / 2 - 30, w, h / 2 + 30};
    default: return RECT{last.x - 25, last.y - 25, last.x + 25, last.y + 25};
    }
}

void GameScreen::ResetBrowserZoom()
{
    zoomResetPending = false;
    if (!IsZoomResetBrowser(window))
        return;
    // Ctrl+0: the browsers' own "zoom 100 %".
    SendKey(VK_CONTROL, false);
    SendKey('0', false);
    SendKey('0', true);
    SendKey(VK_CONTROL, true);
}

void GameScreen::ResizeBrowser()
{
    if (!IsResizableBrowser(window))
        return;
    HWND parent = window;
    HWND page = FindChildByClass(parent, "Chrome_RenderWidgetHostHWND", false);
    const bool edgeFrame = !page;
    if (edgeFrame)
        page = FindChildByClass(parent, "Windows.UI.Core.CoreWindow", false);
    if (page)
        ResizeBrowserToPage(window, page, edgeFrame);
}

void ResizeBrowserToPage(HWND browser, HWND page, bool edgeFrame)
{
    RECT c, w;
    // Both belong to another program and may be gone since they were found:
    // without their rectangles there is nothing to size from.
    if (!GetWindowRect(page, &c) || !GetWindowRect(browser, &w))
        return;
    if (browser == resizeRefusedWindow) {
        // It kept this size when asked: ask no more while it keeps it. A new
        // size (restored from maximised, say) may be one it lets us change.
        if (Width(w) == Width(resizeRequestFrom) && Height(w) == Height(resizeRequestFrom))
            return;
        resizeRefusedWindow = nullptr;
    }
    // A window that kept its size since the last request (maximised, or on a
    // screen too small for the page) would be asked again at every reading:
    // ask it no more. (Another program's window may take its new size only
    // after SetWindowPos returns, so the answer is looked at one call later.)
    if (browser == resizeRequestWindow && EqualRect(&w, &resizeRequestFrom)) {
        resizeRefusedWindow = browser;
        return;
    }
    // The Edge frame: 520 pixels of page below the home icon's centre.
    const int targetHeight = edgeFrame ? homeIconPos.y + browserRect.top + 520 - c.top : PageHeight;
    const int newWidth = (Width(w) - Width(c)) + PageWidth;
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER;
    resizeRequestWindow = nullptr;
    if (Height(c) != targetHeight)
        SetWindowPos(browser, nullptr, 0, 0, newWidth + 5, (Height(w) - Height(c)) + targetHeight, flags);
    else if (Width(c) != PageWidth)
        SetWindowPos(browser, nullptr, 0, 0, newWidth, Height(w), flags);
    else
        return;
    resizeRequestWindow = browser;
    resizeRequestFrom = w;
}

void ResetGameAreaSearch()
{
    gameAreaFound = false;
    searchPhase = 0;
    lastAnchorHit = POINT{0, 0};
    prevBrowserWindow = nullptr;
    browserChangeTick = 0;
    browserSeen = false;
    resizeRefusedWindow = nullptr;
    resizeRequestWindow = nullptr;
    prevBrowserRect = browserRect = RECT{0, 0, 0, 0};
    homeIconSeen = false;
    homeIconPos = POINT{0, 0};
    zoomResetPending = false;
    pieceScreen = false;
    panelAnchor = false;
    anchorInLeftThird = false;
}

bool GameScreen::FindGameArea()
{
    const SearchCacheScope searchCache;  // one conversion of the snapshot for all the searches
    panelAnchor = false;
    pieceScreen = false;
    if (IsMouseButtonDown(false))
        return gameAreaFound;
    if (!FindBrowserWindow()) {
        gameAreaFound = false;
        originX = originY = 0;
        return false;
    }

    GetWindowRect(window, &browserRect);
    if (Width(browserRect) != Width(prevBrowserRect) || Height(browserRect) != Height(prevBrowserRect))
        gameAreaFound = false;
    prevBrowserRect = browserRect;
    if (!browserSeen) {
        browserSeen = true;
        browserChangeTick = GetTickCount();
    }
    if (window != prevBrowserWindow) {
        gameAreaFound = false;
        resizeRefusedWindow = nullptr;
        zoomResetPending = true;
        browserChangeTick = GetTickCount();
    }

    if (zoomResetPending && GetForegroundWindow() == window && GetTickCount() - browserChangeTick >= ZoomResetDelayMs)
        ResetBrowserZoom();
    else if (homeIconSeen && IsWindow(window))
        ResizeBrowser();

    ++searchPhase;
    prevBrowserWindow = window;
    if (searchPhase >= 7)
        searchPhase = 1;
    if (gameAreaFound)
        searchPhase = 7;

    const int w = Width(browserRect);
    const int h = Height(browserRect);
    const RECT region = SearchRegion(searchPhase, w, h, lastAnchorHit);

    SnapshotWindow(window, &windowSnapshot);

    colorTolerance = DefaultColorTolerance;
    POINT icon;
    homeIconSeen = FindResourceBitmapFuzzyInWindow(window, IDB_HOME_ICON_988, &icon, RECT{w - 55, 70, w, 375}, false,
                                                   false, HomeIconMismatchPercent);
    if (homeIconSeen)
        homeIconPos = icon;

    colorTolerance = ButtonEdgeTolerance;
    anchorInLeftThird = false;
    bool found = false;
    POINT origin = {0, 0};
    POINT hit;
    if (FindButtonEdge(window, region, &hit)) {
        lastAnchorHit = hit;
        if (IsButtonEdgeConfirmed(window, hit)) {
            anchorInLeftThird = hit.x < w / 3;
            origin = hit;
            found = true;
        }
    }
    for (const Anchor& anchor : kAnchors) {
        if (found)
            break;
        colorTolerance = anchor.tolerance;
        if (!FindResourceBitmapInWindow(window, anchor.id, &hit, region, false, false))
            continue;
        lastAnchorHit = hit;
        origin = POINT{hit.x + anchor.dx, hit.y + anchor.dy};
        panelAnchor = anchor.flag == AnchorFlag::Panel;
        pieceScreen = anchor.flag == AnchorFlag::PieceScreen;
        found = true;
    }
    colorTolerance = DefaultColorTolerance;

    if (!found) {
        originX = originY = 0;
        gameAreaFound = false;
        return false;
    }
    originX = origin.x;
    originY = origin.y;
    InitRects();
    gameAreaFound = true;
    return true;
}
