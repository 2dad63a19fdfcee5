#pragma once
// The game screen reader's one object: which window shows the game, where the
// game-area origin lies in it, and where each screen element is. Its code is
// split by job: the browser window (GameScreen.cpp), the game-area search
// (GameAreaSearch.cpp), the element rectangles (ElementRects.cpp) and
// detectors (ElementDetectors.cpp), the reading cycle (ReadScreen.cpp), the
// piece scan (PieceScan.cpp), move playing (PlayMoves.cpp) and the numbers
// (NumberReaders.cpp).
//
// The game screen owns the process-wide window snapshot (windowSnapshot,
// primitives/Capture.h): its searches and readings replace it, and it is
// freed when the game screen goes.
#include <windows.h>

#include <initializer_list>

#include "primitives/Capture.h"
#include "primitives/TextRecog.h"
#include "state/ScreenState.h"

class GameScreen {
public:
    GameScreen();
    virtual ~GameScreen() = default;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    bool HasWindow() const { return window != nullptr; }
    bool IsValid() const { return window != nullptr && originX != 0 && originY != 0; }
    bool IsForeground() const;
    BOOL BringToFront();
    // The game's window as the last search or reading left it; NULL before one.
    HWND Window() const { return window; }

    // Captures the browser window and finds the game-area origin in one search
    // region; true when the origin is known after the call.
    bool FindGameArea();

    // One reading of the screen: the 44-character state.
    ScreenState ReadScreen();
    // Clicks the moves while auto-play runs; true on every path.
    bool PlayMoves(const MoveList& moves);

    int ReadTokensWon();
    int ReadScore();
    int ReadTokensAt40();

private:
    // Test seam (reader/TestSeams.h): the reader's tests reach what follows
    // through it.
    friend struct GameScreenTestAccess;

    // The browser window: the locked one while it is usable, else the first
    // candidate (tested against the origin point when the origin is known).
    bool FindBrowserWindow();

    // Element rectangles from the origin.
    void InitRects();
    // Element detectors: 'X' when the element shows in windowSnapshot, else '.'.
    char DetectElement13();
    char DetectElement14();
    char DetectElement15();
    char DetectElement16();
    char DetectElement17();
    char DetectElement18();
    char DetectElement19();
    char DetectElement20();
    char DetectElement21();
    char DetectElement23();
    char DetectElement24();
    char DetectElement25();
    char DetectElement26();
    char DetectElement27();
    char DetectElement28();
    char DetectElement29();
    char DetectElement30();
    char DetectElement31();
    char DetectElement32();
    char DetectElement33();
    char DetectElement34();
    char DetectElement35();
    char DetectElement36();
    char DetectElement37();
    char DetectElement38();
    char DetectElement39();
    char DetectElement41();
    char DetectElement42();
    char DetectPlain(int element, std::initializer_list<WORD> templates);

    // Cuts the preview for the hint panel (window coordinates, both edges inside).
    void CapturePreview(int left, int top, int right, int bottom);
    // Takes a picture of each element showing in the state that has none yet.
    void SnapshotElements(ScreenState state);
    // Fills the piece list from the markers of a piece screen.
    void ScanPieces();

    void ResetBrowserZoom();
    void ResizeBrowser();
    void TakePromptWindow(HWND prompt);
    int ReadNumberAt(int left, int top, int right, int bottom, int tolerance);

    HWND window = nullptr;
    TextRecog text;
    int originX = 0;
    int originY = 0;
    RECT rects[ScreenStateLength];
    // Frees windowSnapshot when the game screen goes.
    WindowSnapshotOwner snapshotOwner;
};

// The browser window in which the game area was confirmed under the origin.
extern HWND lockedBrowserWindow;
// The main dialog's own window, never taken for the game; set by the main dialog.
extern HWND mainDialogWindow;
