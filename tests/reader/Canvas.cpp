/*
 * Keeps a memory bitmap as the picture a test draws into, and a topmost popup window that copies
 * that bitmap to the screen whenever it paints. Fill, SetPixel and PutTemplate change only the
 * bitmap. Nothing reaches the screen until Present or Snapshot repaints the window, and Snapshot
 * then captures the window into windowSnapshot. The window procedure also records keys and
 * primary-button presses into the Canvas found through the window's user data.
 */
#include "Canvas.h"

#include "TestWindows.h"
#include "primitives/Capture.h"

// RegisterClassA's result is not checked, so a second Canvas with the same class name creates its
// window from the class that is already registered.
Canvas::Canvas(int width, int height, const std::string& className, const std::string& title) : className_(className)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className_.c_str();
    RegisterClassA(&wc);

    HDC screen = GetDC(nullptr);
    memory_ = CreateCompatibleDC(screen);
    picture_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    // The previous bitmap is kept so the destructor can select it back, because a bitmap still
    // selected into a DC cannot be deleted.
    oldPicture_ = SelectObject(memory_, picture_);
    Fill(RECT{0, 0, width, height}, RGB(255, 255, 255));

    // WS_POPUP gives no border or caption, so client and window coordinates agree; WS_EX_TOPMOST
    // keeps the canvas above ordinary windows.
    hwnd_ = CreateWindowExA(WS_EX_TOPMOST, className_.c_str(), title.c_str(), WS_POPUP, 20, 20, width, height, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    // The pointer is stored only after creation, so messages sent during CreateWindowExA find zero
    // user data; WindowProc checks for that.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    Present();
}

// The window is destroyed before its class is unregistered, since a class with live windows cannot
// be unregistered, and the bitmap is deselected before it is deleted.
Canvas::~Canvas()
{
    DestroyWindow(hwnd_);
    UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
    SelectObject(memory_, oldPicture_);
    DeleteObject(picture_);
    DeleteDC(memory_);
    PumpPending();
}

void Canvas::Fill(RECT area, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(memory_, &area, brush);
    DeleteObject(brush);
}

void Canvas::SetPixel(int x, int y, COLORREF color)
{
    ::SetPixel(memory_, x, y, color);
}

// The bitmap's centre lands on (x, y): a 40 by 20 bitmap put at (100, 100) is copied to (80,
// 90)-(120, 110).
bool Canvas::PutTemplate(WORD id, int x, int y)
{
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (!bitmap)
        return false;
    BITMAP info;
    GetObjectA(bitmap, sizeof info, &info);
    HDC source = CreateCompatibleDC(memory_);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(memory_, x - info.bmWidth / 2, y - info.bmHeight / 2, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
    return true;
}

// No erase is requested. UpdateWindow sends WM_PAINT at once, and GdiFlush pushes out batched
// drawing so a capture made straight after sees it.
void Canvas::Present()
{
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
    PumpPending();
    GdiFlush();
}

void Canvas::Snapshot()
{
    Present();
    SnapshotWindow(hwnd_, &windowSnapshot);
}

// Background erasing is suppressed because WM_PAINT covers the whole client area from the memory
// bitmap. Click coordinates pass through short so that negative positions stay negative.
LRESULT CALLBACK Canvas::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        if (auto* self = reinterpret_cast<Canvas*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
            self->keys.push_back(Key{message, wParam});
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        if (auto* self = reinterpret_cast<Canvas*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
            self->clicks.push_back(
                Press{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), GetTickCount()});
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        auto* self = reinterpret_cast<Canvas*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self) {
            RECT client;
            GetClientRect(hwnd, &client);
            BitBlt(dc, 0, 0, client.right, client.bottom, self->memory_, 0, 0, SRCCOPY);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

SIZE TemplateSize(WORD id)
{
    SIZE size = {0, 0};
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (!bitmap)
        return size;
    BITMAP info;
    GetObjectA(bitmap, sizeof info, &info);
    size.cx = info.bmWidth;
    size.cy = info.bmHeight;
    DeleteObject(bitmap);
    return size;
}
