#pragma once
// State of the game-area search, written only by GameScreen::FindGameArea.
// (The four game-area flags that others read are in GameAreaFlags.h.)
#include <windows.h>

extern bool gameAreaFound;        // the origin is known and the browser unchanged since
extern int searchPhase;           // the search region of the current call, 1 to 7
extern POINT lastAnchorHit;       // hit point of the last anchor template found
extern HWND prevBrowserWindow;    // the browser window of the previous call
extern DWORD browserChangeTick;   // when the browser window last changed
extern bool browserSeen;          // a call has found a browser window before
extern RECT prevBrowserRect;      // its screen rectangle at the previous call
extern RECT browserRect;          // its screen rectangle at this call
extern bool homeIconSeen;         // the home icon was found by the last call
extern POINT homeIconPos;         // where it was last found
extern HWND resizeRefusedWindow;  // a browser that kept its size when resized
extern HWND resizeRequestWindow;  // the browser last asked to resize
extern RECT resizeRequestFrom;    // its screen rectangle when it was asked (or refused)

// The search region of a phase in a window of the given size (window coordinates).
RECT SearchRegion(int phase, int width, int height, POINT lastAnchor);

// Classes that get the zoom reset, and those that also get resized.
bool IsZoomResetBrowser(HWND window);
bool IsResizableBrowser(HWND window);

// Resizes the browser so that its page, a child window the caller found, gets
// the game's size (for the Edge frame, a height tied to the home icon); does
// nothing when either window is gone, or while the browser keeps the size at
// which it refused.
void ResizeBrowserToPage(HWND browser, HWND page, bool edgeFrame);
