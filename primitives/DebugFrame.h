#pragma once
// One-pixel debug frames and the two pens that draw them.
#include <windows.h>

// Solid, 1 pixel wide, pure green and pure red; they live as long as the process.
extern HPEN greenPen;
extern HPEN redPen;

// Outlines rect with both its right and bottom edges drawn.
void DrawFrame(HDC dc, RECT rect, HPEN pen);
// DrawFrame with greenPen into the bitmap itself.
void DrawFrameOnBitmap(HBITMAP bitmap, RECT rect);
