#pragma once
// Helpers of the skinned dialog and hint panel tests: pictures of bitmaps and
// windows compared pixel by pixel, and a dialog laid out like the main
// window (a 227 x 328 client, the buttons at their fixed places, the hint
// panel at (8, 11)) that runs a test's script once it is on screen.
#include <functional>
#include <string>
#include <vector>

#include "app/SkinDialog.h"
#include "app/TolviDisplay.h"
#include "framework/Framework.h"

// The pixels of a bitmap or of a window's client area, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;

    static Picture OfBitmap(HBITMAP bitmap);
    // A bitmap resource of this program.
    static Picture OfResource(UINT id);
    // The window's client area as painted, read through its own DC.
    static Picture OfWindow(HWND window);
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Compares the width x height area of actual at (ax, ay) with expected at
// (ex, ey), leaving out the areas of skip (in actual's coordinates). Empty
// when they agree; otherwise names the first pixel that differs, with both
// colours, and how many differ.
std::string CompareArea(const Picture& actual, int ax, int ay, const Picture& expected, int ex, int ey, int width,
                        int height, const std::vector<RECT>& skip = {});
// How many pixels of the area differ between the two pictures (same place).
int CountDifferences(const Picture& a, const Picture& b, const RECT& area);

std::string RectText(const RECT& r);

class SkinTestDialog : public CSkinDialog {
public:
    static constexpr int ClientWidth = 227, ClientHeight = 328;
    // The place of static 1009 at 96 pixels per inch on Windows.
    static constexpr RECT PanelRect = {8, 11, 8 + 212, 11 + 177};

    explicit SkinTestDialog(WORD skinId);
    TolviDisplay display;
    std::function<void(SkinTestDialog&)> script;

    BOOL OnInitDialog() override;
    // Resizes the window so that its client area is width x height.
    void SetClientSize(int width, int height);
    // Paints the dialog and every child now.
    void Repaint();
    // Paints the hint panel once, now.
    void PaintPanel();
    // The button rectangles in client coordinates.
    std::vector<RECT> ButtonRects() const;

protected:
    LRESULT OnRun(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

void RunSkinDialog(const std::function<void(SkinTestDialog&)>& script, WORD skinId = 156);
