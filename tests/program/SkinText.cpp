#include "SkinText.h"

#include <cstdio>

#include "primitives/MouseInput.h"

namespace {

constexpr WORD SkinBitmap = 156;

}  // namespace

RECT TextSlot(int slot)
{
    const int w = 227, h = 328;
    const RECT slots[5] = {
        {9, h - 19, w - 75, h - 2},           {w - 59, h - 19, w, h - 4},          {w - 218, h - 138, w - 116, h - 125},
        {w - 115, h - 138, w - 5, h - 125},   {w - 218, h - 125, w - 5, h - 110},
    };
    return slots[slot];
}

ScreenPixels ExpectedSlot(const std::string& programPath, int slot, const std::string& text)
{
    ScreenPixels result;
    HMODULE program = LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HBITMAP skin = program ? LoadBitmapA(program, MAKEINTRESOURCEA(SkinBitmap)) : nullptr;
    if (!skin) {
        if (program)
            FreeLibrary(program);
        return result;
    }
    BITMAP size;
    GetObjectA(skin, sizeof size, &size);
    result.width = size.bmWidth;
    result.height = size.bmHeight;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = result.width;
    info.bmiHeader.biHeight = -result.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC canvas = CreateCompatibleDC(screen);
    HDC source = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldCanvas = SelectObject(canvas, dib);
    HGDIOBJ oldSource = SelectObject(source, skin);
    BitBlt(canvas, 0, 0, result.width, result.height, source, 0, 0, SRCCOPY);
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    HGDIOBJ oldFont = SelectObject(canvas, font);
    SetBkMode(canvas, TRANSPARENT);
    SetTextColor(canvas, RGB(0, 0, 0));
    RECT r = TextSlot(slot);
    DrawTextA(canvas, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE);
    GdiFlush();
    const unsigned* p = static_cast<const unsigned*>(bits);
    result.pixels.assign(p, p + static_cast<size_t>(result.width) * result.height);
    for (unsigned& pixel : result.pixels)
        pixel &= 0x00FFFFFF;
    SelectObject(canvas, oldFont);
    DeleteObject(font);
    SelectObject(canvas, oldCanvas);
    SelectObject(source, oldSource);
    DeleteObject(dib);
    DeleteObject(skin);
    DeleteDC(canvas);
    DeleteDC(source);
    FreeLibrary(program);
    return result;
}

std::string CompareSlot(const ScreenPixels& screen, const ScreenPixels& expected, int slot)
{
    if (expected.pixels.empty())
        return "no skin to compare with";
    const RECT r = TextSlot(slot);
    if (screen.width < r.right || screen.height < r.bottom)
        return "the client area is too small";
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (screen.At(x, y) != expected.At(x, y)) {
                char text[120];
                std::snprintf(text, sizeof text, "pixel (%d, %d): expected %06X, screen %06X", x, y,
                              expected.At(x, y), screen.At(x, y));
                return text;
            }
        }
    }
    return std::string();
}

std::string WaitForSlot(HWND window, const std::string& programPath, int slot, const std::string& text,
                        DWORD milliseconds)
{
    const ScreenPixels expected = ExpectedSlot(programPath, slot, text);
    std::string difference = "never compared";
    const DWORD start = GetTickCount();
    do {
        difference = CompareSlot(CaptureClient(window), expected, slot);
        if (difference.empty())
            return difference;
        WaitPumping(100);
    } while (GetTickCount() - start < milliseconds);
    return "slot " + std::to_string(slot) + " never showed \"" + text + "\": " + difference;
}
