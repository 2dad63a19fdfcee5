/*
 * Defines the hint sprites; the preview's source rectangle starts all zero.
 */
#include "state/HintSprites.h"

CTransBmp elementSprites[ScreenStateLength];
CTransBmp previewBitmap;
RECT previewSourceRect = {0, 0, 0, 0};
