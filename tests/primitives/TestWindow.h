#pragma once
// Test helpers for the screen primitives: a borderless top-most window painted
// with known pixels, 32-bit DIB sections made from a pixel function, and
// readers that name the colour of one pixel of any bitmap.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/primitives/DibSection.h"

namespace testwin {

using PixelFunction = std::function<COLORREF(int x, int y)>;

// Dispatches whatever is queued, until `milliseconds` have passed or ready()
// holds; window-system events arrive asynchronously under Wine.
inline bool PumpUntil(const std::function<bool()>& ready, DWORD milliseconds = 3000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (ready())
            return true;
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(10);
    }
}

inline void Pump(DWORD milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

// Screen colour at (x, y) through a fresh screen DC.
inline COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

// A top-down 32-bit DIB section whose pixel (x, y) is f(x, y).
inline HBITMAP MakeDib32(int width, int height, const PixelFunction& f)
{
    void* bits = nullptr;
    HBITMAP bitmap = testdib::Make(width, -height, 32, &bits);
    if (!bitmap)
        return nullptr;
    uint32_t* p = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = f(x, y);
            p[size_t(y) * width + x] = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    return bitmap;
}

// A bitmap in the display's own format (like a screen capture) with f's pixels.
inline HBITMAP MakeDisplayBitmap(int width, int height, const PixelFunction& f)
{
    HBITMAP dib = MakeDib32(width, height, f);
    HDC screen = GetDC(nullptr);
    HBITMAP ddb = CreateCompatibleBitmap(screen, width, height);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, dib);
    HGDIOBJ oldTo = SelectObject(to, ddb);
    BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    DeleteObject(dib);
    return ddb;
}

// All pixels of any bitmap, top row first, as COLORREF values.
inline std::vector<COLORREF> ReadPixels(HBITMAP bitmap, int* widthOut = nullptr, int* heightOut = nullptr)
{
    BITMAP bm = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm))
        return {};
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> raw(size_t(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, bm.bmHeight, raw.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        pixels[i] = RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF);
    if (widthOut)
        *widthOut = bm.bmWidth;
    if (heightOut)
        *heightOut = bm.bmHeight;
    return pixels;
}

inline COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    int w = 0, h = 0;
    const std::vector<COLORREF> pixels = ReadPixels(bitmap, &w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return CLR_INVALID;
    return pixels[size_t(y) * w + x];
}

// A borderless, top-most popup at a fixed screen rectangle whose whole area
// (window coordinates = client coordinates) is painted from a pixel function.
class TestWindow {
public:
    TestWindow(int left, int top, int width, int height, PixelFunction f)
        : width_(width), height_(height), pixels_(size_t(width) * height)
    {
        Repaint(std::move(f));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &TestWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QuorvinPrimitivesTestWindow";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&wc);  // fails harmlessly when already registered
        window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, "primitives test", WS_POPUP, left,
                                  top, width, height, nullptr, nullptr, wc.hInstance, this);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
    }
    ~TestWindow()
    {
        if (window_)
            DestroyWindow(window_);
        Pump(20);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return window_; }
    COLORREF Expected(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

    // New content; call Show() afterwards to wait until the screen has it.
    void Repaint(PixelFunction f)
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels_[size_t(y) * width_ + x] = f(x, y);
        if (window_)
            InvalidateRect(window_, nullptr, FALSE);
    }

    // Waits until the screen shows the window's pixels at a few probe points.
    bool Show() const
    {
        RECT r;
        GetWindowRect(window_, &r);
        return PumpUntil([&] {
            const int xs[] = {0, width_ / 2, width_ - 1};
            const int ys[] = {0, height_ / 3, height_ - 1};
            for (int y : ys)
                for (int x : xs)
                    if (ScreenPixel(r.left + x, r.top + y) != Expected(x, y))
                        return false;
            return true;
        });
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (msg == WM_ERASEBKGND)
            return 1;
        if (msg == WM_PAINT && self) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            self->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }

    void Paint(HDC dc) const
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = width_;
        bi.bmiHeader.biHeight = -height_;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<uint32_t> raw(pixels_.size());
        for (size_t i = 0; i < raw.size(); ++i)
            raw[i] = (uint32_t(GetRValue(pixels_[i])) << 16) | (uint32_t(GetGValue(pixels_[i])) << 8) |
                     GetBValue(pixels_[i]);
        SetDIBitsToDevice(dc, 0, 0, width_, height_, 0, 0, 0, height_, raw.data(), &bi, DIB_RGB_COLORS);
    }

    int width_;
    int height_;
    std::vector<COLORREF> pixels_;
    HWND window_ = nullptr;
};

}  // namespace testwin
