#include "TestWindows.h"

#include "primitives/MouseInput.h"

namespace {

// Class names compare without regard to case: each window registers its class
// and unregisters it when it goes, so that two spellings never meet.
void Register(const std::string& className)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = className.c_str();
    RegisterClassA(&wc);  // fails harmlessly while another window has the class
}

// Injected events name physical buttons: with swapped buttons the primary one
// is the right-hand button.
void SendPrimaryButton(bool down)
{
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = swapped ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                               : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    SendInput(1, &input, sizeof input);
    WaitPumping(50);  // until the button state shows it
}

}  // namespace

TestWindow::TestWindow(const Options& o)
{
    Register(o.className);
    className_ = o.className;
    const DWORD style = o.parent ? WS_CHILD : WS_OVERLAPPEDWINDOW;
    hwnd_ = CreateWindowExA(0, o.className.c_str(), o.title.c_str(), style, 10, 10, o.width, o.height, o.parent,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    if (o.visible)
        ShowWindow(hwnd_, o.minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
    // Top-level windows are created at the size asked for, whatever the frame.
    if (!o.parent && !o.minimized)
        SetWindowPos(hwnd_, HWND_TOP, 10, 10, o.width, o.height, SWP_NOACTIVATE);
    PumpPending();
}

TestWindow::~TestWindow()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
    UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
    PumpPending();
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

HeldPrimaryButton::HeldPrimaryButton(POINT screenPoint)
{
    SetCursorPos(screenPoint.x, screenPoint.y);
    SendPrimaryButton(true);
}

HeldPrimaryButton::~HeldPrimaryButton()
{
    SendPrimaryButton(false);
}
