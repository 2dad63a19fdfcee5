/*
 * Picks the window that shows the game and keeps it locked once it is confirmed. While the locked
 * window is still a window, visible, not minimised and not the desktop, FindBrowserWindow returns
 * it straight away. Otherwise it takes the first enumerated candidate that is neither the main
 * dialog nor the desktop. When an origin is known, it locks that candidate only if the screen
 * point at the origin belongs to it.
 */
#include "reader/GameScreen.h"

#include <vector>

#include "primitives/Capture.h"
#include "primitives/Geometry.h"
#include "reader/WindowFinder.h"

HWND lockedBrowserWindow = nullptr;
HWND mainDialogWindow = nullptr;

GameScreen::GameScreen()
{
    for (RECT& rect : rects)
        rect = RECT{0, 10, 0, 10};
}

bool GameScreen::IsForeground() const
{
    return IsValid() && GetForegroundWindow() == window;
}

BOOL GameScreen::BringToFront()
{
    return SetForegroundWindow(window);
}

bool GameScreen::FindBrowserWindow()
{
    window = nullptr;
    const HWND desktop = GetDesktopWindow();
    if (lockedBrowserWindow && IsWindow(lockedBrowserWindow) && IsWindowVisible(lockedBrowserWindow) &&
        !IsIconic(lockedBrowserWindow) && lockedBrowserWindow != desktop) {
        window = lockedBrowserWindow;
        return true;
    }

    const bool originKnown = originX != 0 || originY != 0;
    std::vector<HWND> candidates;
    EnumCandidateWindows(candidates);
    for (HWND candidate : candidates) {
        // Once window is set, every later candidate is skipped, so only the first qualifying one
        // is tested.
        if (candidate == mainDialogWindow || candidate == desktop || window)
            continue;
        window = candidate;
        if (originKnown && !lockedBrowserWindow) {
            const POINT origin = WindowToScreenPoint(candidate, originX, originY);
            if (GetTopLevelParent(WindowFromPoint(origin)) == candidate)
                lockedBrowserWindow = candidate;
        }
        // A mismatch, or a stale lock on an unusable window, clears the lock and fails the whole
        // search without trying later candidates.
        if (originKnown && lockedBrowserWindow != candidate) {
            lockedBrowserWindow = nullptr;
            window = nullptr;
            return false;
        }
    }
    return window != nullptr;
}
