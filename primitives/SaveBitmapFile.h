#pragma once
#include <windows.h>

// Writes a bitmap to a BMP file; the bitmap stays the caller's.
bool SaveBitmapFile(HBITMAP bitmap, const char* path);
