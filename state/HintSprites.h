#pragma once
// Pictures the hint panel shows, taken by the screen reading cycle: one per
// screen element (each taken once per run) and the last piece-screen preview.
#include <windows.h>

#include "primitives/TransBmp.h"
#include "state/ScreenState.h"

extern CTransBmp elementSprites[ScreenStateLength];
extern CTransBmp previewBitmap;
// Where the preview was cut, in game-window coordinates, both edges included.
extern RECT previewSourceRect;
// Where the hint panel draws the preview.
constexpr POINT previewOrigin = {1, 6};
