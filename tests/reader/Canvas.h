#pragma once
// A borderless top-level window (so window and client coordinates agree) that
// shows an off-screen picture: the game's templates and colour blocks placed
// where a test wants them.
#include <windows.h>

#include <string>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height, const std::string& className = "Chrome_WidgetWin_1",
           const std::string& title = "Game - Browser");
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HWND hwnd() const { return hwnd_; }
    void Fill(RECT area, COLORREF color);  // right and bottom edges excluded
    void SetPixel(int x, int y, COLORREF color);
    // Draws bitmap resource `id` of this executable with its hit point (top-left
    // plus half its size) at (x, y); returns false when there is no such bitmap.
    bool PutTemplate(WORD id, int x, int y);
    // Shows the picture on the screen and lets it arrive there.
    void Present();
    // Captures the window into windowSnapshot, as a reading of the screen does.
    void Snapshot();

    struct Key {
        UINT message;  // WM_KEYDOWN or WM_KEYUP
        WPARAM key;
    };
    std::vector<Key> keys;  // what the window received from the keyboard
    struct Press {
        int x, y;    // window coordinates
        DWORD tick;  // when it arrived
    };
    std::vector<Press> clicks;  // primary-button presses received

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    HDC memory_ = nullptr;
    HBITMAP picture_ = nullptr;
    HGDIOBJ oldPicture_ = nullptr;
    std::string className_;
};

// Size of bitmap resource `id` of this executable; (0, 0) when there is none.
SIZE TemplateSize(WORD id);
