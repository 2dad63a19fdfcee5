#pragma once
// Simulated mouse input (absolute moves and button events through SendInput
// on the primary screen) and waits that keep the thread's messages flowing.
// Points are window coordinates: pixels from the top-left corner of the whole
// window, as in the screen snapshot.
#include <windows.h>

// Buttons: 0 primary, 2 middle, anything else secondary.
enum { MousePrimary = 0, MouseSecondary = 1, MouseMiddle = 2 };

// Moves to a random point of columns left..right-1 and rows top..bottom-1 of
// the area, waits msBefore, presses and releases the button for 8 to 15 ms
// (twice, 10 ms apart, for a double click) and, with restoreCursor, waits
// msAfter and puts the cursor back. Returns false, sending nothing, when the
// window no longer exists or the area holds no point (width or height <= 0).
bool ClickAt(HWND window, RECT area, int button, bool restoreCursor, bool doubleClick, DWORD msAfter, DWORD msBefore);
void Click(HWND window, RECT area, int button, bool restoreCursor, DWORD msAfter, DWORD msBefore);
// ClickAt in two steps, for a caller that vets the point before it is clicked.
// The random point ClickAt clicks: columns left..right-1, rows top..bottom-1,
// x from the first rand() and y from the second. False, drawing nothing, when
// the area holds no point.
bool PickClickPoint(RECT area, POINT* point);
// The click at that point: false, sending nothing, when the window no longer
// exists.
bool ClickAtPoint(HWND window, POINT point, int button, bool restoreCursor, bool doubleClick, DWORD msAfter,
                  DWORD msBefore);

// One absolute move event to the screen pixel (x, y).
void MoveMouseTo(int x, int y);
// Window coordinates in, screen coordinates out.
void WindowToScreen(HWND window, POINT* point);

// Dispatches every message waiting for this thread. A WM_QUIT met on the way is
// posted again before returning, so that the thread's own loop still sees it.
void PumpMessages();
// Waits at least the given milliseconds while pumping; 0 returns at once.
void WaitPumping(DWORD milliseconds);

// Whether the primary (secondary false) or secondary button is held down,
// taking the swapped-buttons setting into account.
bool IsMouseButtonDown(bool secondary);

// The pieces ClickAt and MoveMouseTo are made of, open for tests.
// Down and up event flags for a button under the given swap setting.
void MouseButtonFlags(int button, bool swapped, DWORD* downFlag, DWORD* upFlag);
// The absolute coordinate (0..65535) of a pixel on a screen axis of the given
// size; pixels beyond a LONG's worth of coordinates give the end of the range.
LONG MouseAbsoluteCoordinate(int pixel, int screenSize);
