#include "primitives/Geometry.h"

#include <cmath>

bool PointsEqual(int x1, int y1, int x2, int y2)
{
    return x1 == x2 && y1 == y2;
}

float PointDistance(int x1, int y1, int x2, int y2)
{
    // In 64 bits and double precision: the differences of two ints need 33
    // bits and their squares 64. Every sum that fits in an int is exact in a
    // double, so those distances come out as they always did.
    const double dx = static_cast<double>(static_cast<long long>(x2) - x1);
    const double dy = static_cast<double>(static_cast<long long>(y2) - y1);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool IsPointInWindow(HWND window, int x, int y)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return x >= 0 && x < rect.right - rect.left + 1 && y >= 0 && y < rect.bottom - rect.top + 1;
}

bool IsWindowShownAt(HWND window, POINT screenPoint)
{
    const HWND shown = WindowFromPoint(screenPoint);
    // GA_ROOT climbs parents only, not owners: a pop-up the window owns is
    // another window on the screen.
    return window && shown && GetAncestor(shown, GA_ROOT) == GetAncestor(window, GA_ROOT);
}

HWND GetTopLevelParent(HWND window)
{
    const HWND desktop = GetDesktopWindow();
    HWND current = window;
    while (current != nullptr && current != desktop) {
        const HWND parent = GetParent(current);
        if (parent == nullptr || parent == desktop)
            break;
        current = parent;
    }
    return current;
}

POINT WindowToScreenPoint(HWND window, int x, int y)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    POINT point;
    point.x = x + rect.left;
    point.y = y + rect.top;
    return point;
}

RECT OffsetRectY(RECT rect, int d)
{
    rect.top += d;
    rect.bottom += d;
    return rect;
}

RECT OffsetRectX(RECT rect, int d)
{
    rect.left += d;
    rect.right += d;
    return rect;
}

RECT MoveRectToOrigin(RECT rect)
{
    return OffsetRectY(OffsetRectX(rect, -rect.left), -rect.top);
}
