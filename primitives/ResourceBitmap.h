#pragma once
// Bitmaps from the program's own resources, in the display's format.
#include <windows.h>

// NULL when the module has no bitmap of that id.
HBITMAP LoadResourceBitmap(WORD id);
// The part (left, top) to (right, bottom), both included; NULL on failure.
HBITMAP LoadResourceBitmapPart(int left, int top, int right, int bottom, WORD id);
// Width and height in pixels; 0 x 0 for a handle that is not a bitmap.
SIZE GetBitmapSize(HBITMAP bitmap);
