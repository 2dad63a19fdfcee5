#pragma once
// Copying an area of the skin bitmap, shared by the skinned dialog and the
// hint panel so that both continue the skin the same way where a window
// reaches past it (the main dialog grows for high resolutions, and the hint
// panel is then wider than the skin's display area).
#include <windows.h>

// Copies the width x height area of the skin that starts at (sourceX,
// sourceY) to (0, 0) of destination. skinDC has the skin selected and
// skinSize is the skin's size. Where the area reaches past the skin's right
// or bottom edge, the skin's last column or row is repeated: GDI reads
// nothing defined outside a source bitmap, and this way the frame simply
// continues. Without a skin (an empty size or no DC), or with a negative
// source origin, the whole area gets the system's dialog colour.
void CopySkinArea(HDC destination, int width, int height, HDC skinDC, SIZE skinSize, int sourceX, int sourceY);

// The size of a bitmap; (0, 0) for none.
SIZE BitmapSize(HBITMAP bitmap);
