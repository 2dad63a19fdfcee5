#pragma once
// What a text slot of the main window must look like: the program's skin with
// the text drawn over it as the window draws it, compared pixel by pixel with
// the screen.
#include <windows.h>

#include <memory>
#include <string>

#include "ProgramRun.h"

// Bitmap resource `id` of the program at `programPath`, drawn into a canvas of
// its own size; NULL when the program has no such bitmap.
std::unique_ptr<DibCanvas> ProgramBitmap(const std::string& programPath, WORD id);
// The five text slots of a 227 x 328 client area.
RECT TextSlot(int slot);
// The skin of the program at `programPath` with `text` drawn into slot `slot`,
// as the window's client area would show it.
ScreenPixels ExpectedSlot(const std::string& programPath, int slot, const std::string& text);
// Empty when the slot on the screen equals the expectation, else the first
// differing pixel.
std::string CompareSlot(const ScreenPixels& screen, const ScreenPixels& expected, int slot);
// Waits until the slot shows the text; the last difference when it never does.
std::string WaitForSlot(HWND window, const std::string& programPath, int slot, const std::string& text,
                        DWORD milliseconds);
