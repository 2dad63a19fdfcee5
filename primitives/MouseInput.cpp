#include "primitives/MouseInput.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

void SendMouseEvent(LONG dx, LONG dy, DWORD flags)
{
    INPUT input;
    ZeroMemory(&input, sizeof(input));
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = 0;
    input.mi.dwFlags = flags;
    input.mi.time = 0;
    input.mi.dwExtraInfo = 0;
    SendInput(1, &input, sizeof(INPUT));
}

void PressAndRelease(DWORD downFlag, DWORD upFlag)
{
    SendMouseEvent(0, 0, downFlag);
    Sleep(8 + std::rand() % 8);
    SendMouseEvent(0, 0, upFlag);
}

}  // namespace

void MouseButtonFlags(int button, bool swapped, DWORD* downFlag, DWORD* upFlag)
{
    bool left = button == MousePrimary;
    if (button == MouseMiddle) {
        *downFlag = MOUSEEVENTF_MIDDLEDOWN;
        *upFlag = MOUSEEVENTF_MIDDLEUP;
        return;
    }
    // Injected events name physical buttons; with swapped buttons the
    // primary one is the right-hand button.
    if (swapped)
        left = !left;
    *downFlag = left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    *upFlag = left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
}

LONG MouseAbsoluteCoordinate(int pixel, int screenSize)
{
    // The division first, in double precision, then truncation: pixel 0 maps
    // to 0 and the last pixel to 65535.
    const double coordinate = 65535.0 / (screenSize - 1) * pixel;
    // A point far off the screen gives a value beyond a LONG, whose conversion
    // would be undefined; the system puts any value past the edge on the edge.
    if (std::isnan(coordinate))
        return 0;
    if (coordinate <= static_cast<double>(LONG_MIN) - 1.0)
        return LONG_MIN;
    if (coordinate >= static_cast<double>(LONG_MAX) + 1.0)
        return LONG_MAX;
    return static_cast<LONG>(coordinate);
}

bool PickClickPoint(RECT area, POINT* point)
{
    // In 64 bits: right - left of two LONGs needs 33. An empty area has no
    // point to click (and the remainder by 0 would trap).
    const long long width = static_cast<long long>(area.right) - area.left;
    const long long height = static_cast<long long>(area.bottom) - area.top;
    if (width <= 0 || height <= 0)
        return false;
    // The first random number for x, the second for y. Each point lies
    // between its area's edges, so it fits in a LONG.
    const long long x = std::rand() % width + area.left;
    const long long y = std::rand() % height + area.top;
    point->x = static_cast<LONG>(x);
    point->y = static_cast<LONG>(y);
    return true;
}

bool ClickAtPoint(HWND window, POINT point, int button, bool restoreCursor, bool doubleClick, DWORD msAfter,
                  DWORD msBefore)
{
    DWORD downFlag = 0;
    DWORD upFlag = 0;
    MouseButtonFlags(button, GetSystemMetrics(SM_SWAPBUTTON) != 0, &downFlag, &upFlag);

    if (!IsWindow(window))
        return false;

    POINT saved = {0, 0};
    if (restoreCursor)
        GetCursorPos(&saved);

    WindowToScreen(window, &point);
    MoveMouseTo(point.x, point.y);
    Sleep(msBefore);

    PressAndRelease(downFlag, upFlag);
    if (doubleClick) {
        Sleep(10);
        PressAndRelease(downFlag, upFlag);
    }

    if (restoreCursor) {
        Sleep(msAfter);
        MoveMouseTo(saved.x, saved.y);
    }
    return true;
}

bool ClickAt(HWND window, RECT area, int button, bool restoreCursor, bool doubleClick, DWORD msAfter, DWORD msBefore)
{
    POINT point;
    return PickClickPoint(area, &point) &&
           ClickAtPoint(window, point, button, restoreCursor, doubleClick, msAfter, msBefore);
}

void Click(HWND window, RECT area, int button, bool restoreCursor, DWORD msAfter, DWORD msBefore)
{
    ClickAt(window, area, button, restoreCursor, false, msAfter, msBefore);
}

void MoveMouseTo(int x, int y)
{
    const LONG dx = MouseAbsoluteCoordinate(x, GetSystemMetrics(SM_CXSCREEN));
    const LONG dy = MouseAbsoluteCoordinate(y, GetSystemMetrics(SM_CYSCREEN));
    SendMouseEvent(dx, dy, MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
}

void WindowToScreen(HWND window, POINT* point)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    // Client offsets cancel out, which also keeps mirrored windows right.
    POINT corner = {rect.left, rect.top};
    ClientToScreen(window, point);
    ScreenToClient(window, &corner);
    point->x += corner.x;
    point->y += corner.y;
}

void PumpMessages()
{
    bool quit = false;
    WPARAM exitCode = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Keep it for the thread's own loop; posting it again here would
            // make this loop find it forever.
            quit = true;
            exitCode = msg.wParam;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (quit)
        PostQuitMessage(static_cast<int>(exitCode));
}

void WaitPumping(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    // The unsigned difference stays right across the wrap of the tick count.
    while (GetTickCount() - start < milliseconds) {
        PumpMessages();
        Sleep(1);
    }
}

bool IsMouseButtonDown(bool secondary)
{
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    const bool left = secondary ? swapped : !swapped;
    return (GetAsyncKeyState(left ? VK_LBUTTON : VK_RBUTTON) & 0x8000) != 0;
}
