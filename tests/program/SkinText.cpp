/*
 * Builds the expected look of one text slot: the program's skin bitmap is loaded from its
 * resources, and the text is drawn over it the way the window draws it. CompareSlot checks only
 * that slot's rectangle against a screen capture, using the same coordinates in both, so the skin
 * must line up with the client area's origin. WaitForSlot builds the expectation once, then
 * captures and compares again until they match or the time runs out.
 */
#include "SkinText.h"

#include <cstdio>
#include <memory>

#include "primitives/MouseInput.h"

namespace {

constexpr WORD SkinBitmap = 156;

}  // namespace

RECT TextSlot(int slot)
{
    // Slot rectangles are fixed for a 227 x 328 client area, e.g. slot 0 is (9,309)-(152,326) and
    // slot 1 is (168,309)-(227,324).
    const int w = 227, h = 328;
    const RECT slots[5] = {
        {9, h - 19, w - 75, h - 2},         {w - 59, h - 19, w, h - 4},         {w - 218, h - 138, w - 116, h - 125},
        {w - 115, h - 138, w - 5, h - 125}, {w - 218, h - 125, w - 5, h - 110},
    };
    // slot must be 0 to 4.
    return slots[slot];
}

std::unique_ptr<DibCanvas> ProgramBitmap(const std::string& programPath, WORD id)
{
    // Loaded as a data file, the module runs no code; only its resources are read.
    HMODULE program = LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HBITMAP bitmap = program ? LoadBitmapA(program, MAKEINTRESOURCEA(id)) : nullptr;
    // The bitmap is its own GDI object, so it stays usable after the module is freed.
    if (program)
        FreeLibrary(program);
    if (!bitmap)
        return nullptr;
    BITMAP size;
    GetObjectA(bitmap, sizeof size, &size);
    auto canvas = std::make_unique<DibCanvas>(size.bmWidth, size.bmHeight);
    HDC source = CreateCompatibleDC(canvas->dc());
    HGDIOBJ oldSource = SelectObject(source, bitmap);
    BitBlt(canvas->dc(), 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, oldSource);
    DeleteDC(source);
    DeleteObject(bitmap);
    return canvas;
}

ScreenPixels ExpectedSlot(const std::string& programPath, int slot, const std::string& text)
{
    const std::unique_ptr<DibCanvas> skin = ProgramBitmap(programPath, SkinBitmap);
    if (!skin)
        return ScreenPixels();
    DibCanvas& canvas = *skin;

    // The window's font for its text slots: Arial, 10 points at 96 pixels per inch.
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    HGDIOBJ oldFont = SelectObject(canvas.dc(), font);
    // A transparent background changes only the glyph pixels, leaving the skin around them intact.
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    RECT r = TextSlot(slot);
    // With DT_SINGLELINE and no alignment flags, the text starts at the slot's top-left corner.
    DrawTextA(canvas.dc(), text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE);
    SelectObject(canvas.dc(), oldFont);
    DeleteObject(font);
    // The whole skin comes back; callers compare only the slot's rectangle.
    return canvas.Pixels();
}

std::string CompareSlot(const ScreenPixels& screen, const ScreenPixels& expected, int slot)
{
    // An empty expectation means the skin bitmap could not be loaded.
    if (expected.pixels.empty())
        return "no skin to compare with";
    const RECT r = TextSlot(slot);
    if (screen.width < r.right || screen.height < r.bottom)
        return "the client area is too small";
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (screen.At(x, y) != expected.At(x, y)) {
                char text[120];
                std::snprintf(text, sizeof text, "pixel (%d, %d): expected %06X, screen %06X", x, y, expected.At(x, y),
                              screen.At(x, y));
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
    // The do-while compares at least once, so even a very short wait checks the screen.
    do {
        difference = CompareSlot(CaptureClient(window), expected, slot);
        if (difference.empty())
            return difference;
        WaitPumping(100);
    } while (GetTickCount() - start < milliseconds);
    return "slot " + std::to_string(slot) + " never showed \"" + text + "\": " + difference;
}
