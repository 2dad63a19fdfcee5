#pragma once
// Template search: finds a needle bitmap in a haystack bitmap and reports the
// centre of the first match in raster order (top row first, left to right):
// top-left corner plus (width / 2, height / 2). The result point is written
// only on success. Neither bitmap is changed or kept.
#include <windows.h>

// Largest per-channel difference at which two pixels still match. It is
// DefaultColorTolerance between operations: callers that change it put it back.
constexpr int DefaultColorTolerance = 25;
extern int colorTolerance;

// Every needle pixel within colorTolerance.
bool FindBitmap(HBITMAP haystack, HBITMAP needle, POINT* out);
// At most `percent` % of the needle's pixels (see FuzzyAllowance) fail.
bool FindBitmapFuzzy(HBITMAP haystack, HBITMAP needle, POINT* out, int percent);

// Window variants: area (both edges included, window coordinates) is cut from
// windowSnapshot (a live screen capture for the desktop window); the result is
// in window coordinates. frameSearch outlines the area in green and markFound
// the match in red, on the window itself, after the search.
bool FindBitmapInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound, bool frameSearch);
bool FindBitmapFuzzyInWindow(HWND window, HBITMAP needle, POINT* out, RECT area, bool markFound, bool frameSearch,
                             int percent);

// Resource variants: the needle is bitmap resource `id` of the program.
bool FindResourceBitmapInWindow(HWND window, WORD id, POINT* out, RECT area, bool markFound, bool frameSearch);
bool FindResourceBitmapFuzzyInWindow(HWND window, WORD id, POINT* out, RECT area, bool markFound, bool frameSearch,
                                     int percent);
bool FindResourceBitmapInBitmap(HBITMAP haystack, WORD id, POINT* out);
