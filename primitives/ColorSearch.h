#pragma once
// Colour search, counting and isolation. Colours are COLORREF 0x00BBGGRR;
// coordinates count from the bitmap's top-left pixel, y downwards. Every
// operation copies the caller's bitmap into an image buffer and never changes
// it. On indexed images (8 bits per pixel or fewer) the palette colours of the
// pixels are compared.
#include <windows.h>

enum { ColorScanColumns = 0, ColorScanRows = 1 };

// mode 0: the leftmost (dir 0) or rightmost (dir 1) matching pixel of the whole
// area, the uppermost of its column. mode 1: the first matching pixel of the
// first row holding one, rows scanned from the top (dir 0) or the bottom
// (dir 1). The area covers x0..x1-1 and y0..y1-1, or x0..x1 and y0..y1 with
// inclusive; it is cut down to the bitmap. Matching uses colorTolerance (exact
// colours on indexed images). An area starting at or beyond the right or bottom
// edge returns false leaving *out alone; otherwise *out is the pixel found or
// (-1, -1).
bool FindColorPixel(HBITMAP bitmap, COLORREF color, POINT* out, RECT area, int mode, int dir, bool inclusive);

// Pixels whose blue, green and red each lie within color +- tolerance.
int CountColorPixels(HBITMAP bitmap, COLORREF color, int tolerance);
// The same over an area of a window (both edges included, window coordinates),
// cut from the screen snapshot.
int CountColorInWindow(HWND window, COLORREF color, RECT area, int tolerance);

// Pixels within ink +- tolerance become exactly ink, all others exactly
// background. *out always receives a new bitmap (NULL only when the source
// cannot be read), which the caller deletes. True when any pixel was ink.
bool IsolateColor(HBITMAP source, COLORREF ink, COLORREF background, HBITMAP* out, int tolerance);
