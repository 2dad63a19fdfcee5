#pragma once
// Small stateless helpers on points, rectangles and windows, shared by the
// reader, the engine, the timer loop and the hint panel. Window coordinates
// count from the top-left corner of the whole window (frame included).
#include <windows.h>

bool PointsEqual(int x1, int y1, int x2, int y2);

// Euclidean distance, taken in double precision for any two points of the int
// range, returned in single precision.
float PointDistance(int x1, int y1, int x2, int y2);

// True for 0 <= x <= width and 0 <= y <= height of the window's screen
// rectangle: the extra column and row match those of the screen snapshot.
bool IsPointInWindow(HWND window, int x, int y);

// True when the screen shows the window, or one of its children, at the screen
// point: no other window (a topmost one, say) lies over it there.
bool IsWindowShownAt(HWND window, POINT screenPoint);

// Climbs GetParent (which also yields owners) until a window without parent,
// or whose parent is the desktop. Null gives null, the desktop the desktop.
HWND GetTopLevelParent(HWND window);

// Window coordinates to screen coordinates by the window's screen rectangle.
POINT WindowToScreenPoint(HWND window, int x, int y);

RECT OffsetRectY(RECT rect, int d);
RECT OffsetRectX(RECT rect, int d);
// The same rectangle moved so that its top-left corner is (0, 0).
RECT MoveRectToOrigin(RECT rect);
