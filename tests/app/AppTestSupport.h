#pragma once
#include "tests/common/Pump.h"
// Helpers of the application tests: pumping messages, reading pixels back
// from the screen and from DIB sections, and painting test windows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Framework.h"

// The screen's pixels in a rectangle (screen coordinates), row by row.
std::vector<COLORREF> CaptureScreen(const RECT& area);
COLORREF ScreenPixel(int x, int y);
// Wine copies what a window painted to the screen a moment later: waits (while
// dispatching messages) until the screen pixel has the expected colour, and
// returns the colour it has then.
COLORREF AwaitScreenPixel(int x, int y, COLORREF expected, DWORD milliseconds = 1000);
// The pixel of a window as painted, read through the window's own DC.
COLORREF WindowPixel(HWND window, int x, int y);
std::string ColorText(COLORREF color);

// A memory DC with a 32-bit top-down DIB section filled with one colour.
class DibCanvas {
public:
    DibCanvas(int width, int height, COLORREF fill);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP dib_;
    HGDIOBJ previous_;
    uint32_t* bits_ = nullptr;
};

// A bitmap in the display's format with the given pixels (row by row).
HBITMAP MakeScreenBitmap(int width, int height, const std::vector<COLORREF>& pixels);

// A borderless popup window whose paint handler is a function of the test;
// it never erases its background.
class PaintWindow : public CWnd {
public:
    std::function<void(PaintWindow&)> onPaint;
    BOOL Create(int x, int y, int width, int height);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
