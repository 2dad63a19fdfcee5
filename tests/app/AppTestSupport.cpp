/*
 * Implements the application tests' pixel helpers. Every read goes through a DibCanvas, a 32-bit
 * top-down DIB selected into a memory DC. Colours are converted between the DIB's 0x00RRGGBB words
 * and COLORREF's 0x00BBGGRR. PaintWindow hands each paint message to a function set by the test.
 */
#include "AppTestSupport.h"

#include <cstdio>

DibCanvas::DibCanvas(int width, int height, COLORREF fill) : width_(width), height_(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so pixel (x, y) is the word at y * width + x.
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    dib_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    // The DC's original object is kept so the destructor can select it back before deleting the
    // DIB; GDI will not delete a bitmap that is still selected.
    previous_ = SelectObject(dc_, dib_);
    // DIB words hold blue in the low byte, so RGB(255, 0, 0) becomes 0x00FF0000.
    const uint32_t value = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    for (int i = 0; i < width * height; ++i)
        bits_[i] = value;
}

DibCanvas::~DibCanvas()
{
    SelectObject(dc_, previous_);
    DeleteObject(dib_);
    DeleteDC(dc_);
}

COLORREF DibCanvas::At(int x, int y) const
{
    // GDI may batch drawing; flushing first makes the word read here include every earlier BitBlt
    // into the DIB.
    GdiFlush();
    const uint32_t v = bits_[y * width_ + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

HBITMAP MakeScreenBitmap(int width, int height, const std::vector<COLORREF>& pixels)
{
    HDC screen = GetDC(nullptr);
    // The bitmap is made compatible with the screen, so it takes the display's format; SetDIBits
    // then converts the 32-bit rows into it.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    std::vector<uint32_t> bits(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        bits[i] = (GetRValue(pixels[i]) << 16) | (GetGValue(pixels[i]) << 8) | GetBValue(pixels[i]);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    SetDIBits(screen, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

std::vector<COLORREF> CaptureScreen(const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    DibCanvas canvas(width, height, RGB(0, 0, 0));
    HDC screen = GetDC(nullptr);
    // Copies the screen rectangle into the canvas and reads it back row by row, the same order
    // MakeScreenBitmap takes.
    BitBlt(canvas.dc(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

COLORREF ScreenPixel(int x, int y)
{
    RECT r = {x, y, x + 1, y + 1};
    // A one-pixel rectangle, so the capture holds exactly one colour.
    return CaptureScreen(r)[0];
}

COLORREF AwaitScreenPixel(int x, int y, COLORREF expected, DWORD milliseconds)
{
    // Reading once up front means actual holds a value even if the check never runs. After the
    // wait it holds the last reading taken.
    COLORREF actual = ScreenPixel(x, y);
    PumpUntil([&] { return (actual = ScreenPixel(x, y)) == expected; }, milliseconds);
    return actual;
}

COLORREF WindowPixel(HWND window, int x, int y)
{
    DibCanvas canvas(1, 1, RGB(0, 0, 0));
    HDC dc = GetDC(window);
    // GetDC returns the window's client-area DC, so x and y are client coordinates.
    BitBlt(canvas.dc(), 0, 0, 1, 1, dc, x, y, SRCCOPY);
    ReleaseDC(window, dc);
    return canvas.At(0, 0);
}

std::string ColorText(COLORREF color)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

BEGIN_MESSAGE_MAP(PaintWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL PaintWindow::Create(int x, int y, int width, int height)
{
    // WS_EX_TOPMOST keeps the window above others so screen reads see its pixels. WS_EX_TOOLWINDOW
    // keeps it off the taskbar.
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, "test", WS_POPUP | WS_VISIBLE, x, y, width, height,
                  nullptr, nullptr))
        return FALSE;
    // Paints at once rather than waiting for the message loop, so the content is there when Create
    // returns.
    UpdateWindow();
    return TRUE;
}

void PaintWindow::OnPaint()
{
    if (onPaint) {
        onPaint(*this);
    } else {
        // Opening and closing the paint DC validates the update region, which stops WM_PAINT from
        // arriving again and again.
        CPaintDC dc(this);  // validate
    }
}
