#pragma once
// Real top-level and child windows of any class name, for the window searches,
// and the user's hand on the mouse.
#include <windows.h>

#include <string>

class TestWindow {
public:
    struct Options {
        std::string className = "Chrome_WidgetWin_1";
        std::string title = "Game - Browser";
        int width = 800;
        int height = 600;
        bool visible = true;
        bool minimized = false;
        HWND parent = nullptr;  // a child window when set
    };
    explicit TestWindow(const Options& options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
    std::string className_;
};

// Processes what is waiting in this thread's queue.
void PumpPending();

// The primary mouse button pressed at a screen point through SendInput, as the
// user presses it, for the object's lifetime: released on every way out.
class HeldPrimaryButton {
public:
    explicit HeldPrimaryButton(POINT screenPoint);
    ~HeldPrimaryButton();
    HeldPrimaryButton(const HeldPrimaryButton&) = delete;
    HeldPrimaryButton& operator=(const HeldPrimaryButton&) = delete;
};
