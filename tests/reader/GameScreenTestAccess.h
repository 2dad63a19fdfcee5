#pragma once
// The reader's tests' way into a game screen (the seam named in
// reader/TestSeams.h): a GameScreen, nothing added, whose window, origin,
// element rectangles, browser search, detectors and piece scan are public.
#include "reader/GameScreen.h"

struct GameScreenTestAccess : GameScreen {
    using GameScreen::originX;
    using GameScreen::originY;
    using GameScreen::rects;
    using GameScreen::window;

    using GameScreen::DetectElement13;
    using GameScreen::DetectElement14;
    using GameScreen::DetectElement15;
    using GameScreen::DetectElement16;
    using GameScreen::DetectElement17;
    using GameScreen::DetectElement18;
    using GameScreen::DetectElement19;
    using GameScreen::DetectElement20;
    using GameScreen::DetectElement21;
    using GameScreen::DetectElement23;
    using GameScreen::DetectElement24;
    using GameScreen::DetectElement25;
    using GameScreen::DetectElement26;
    using GameScreen::DetectElement27;
    using GameScreen::DetectElement28;
    using GameScreen::DetectElement29;
    using GameScreen::DetectElement30;
    using GameScreen::DetectElement31;
    using GameScreen::DetectElement32;
    using GameScreen::DetectElement33;
    using GameScreen::DetectElement34;
    using GameScreen::DetectElement35;
    using GameScreen::DetectElement36;
    using GameScreen::DetectElement37;
    using GameScreen::DetectElement38;
    using GameScreen::DetectElement39;
    using GameScreen::DetectElement41;
    using GameScreen::DetectElement42;
    using GameScreen::FindBrowserWindow;
    using GameScreen::InitRects;
    using GameScreen::ScanPieces;

    // The window of a game screen that the test did not make (the main dialog's).
    static HWND& WindowOf(GameScreen& screen) { return screen.window; }
};
