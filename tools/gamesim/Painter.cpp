/*
 * Renders the simulator's screens into off-screen GDI bitmaps. ArtCache loads named bitmap
 * resources from one module on first request and deletes them all when the cache is destroyed.
 * RenderBrowser and RenderPrompt each create a display-compatible bitmap through Render and paint
 * into it from a memory DC. The browser painter draws the frame first, then shifts and clips the
 * DC so that PaintPage can work in page coordinates. PaintPage fills the page, replays the
 * layout's fill and sprite operations, draws the numbers from digit sprites and adds the home
 * icon.
 */
#include "tools/gamesim/Painter.h"

#include <cctype>

namespace gamesim {

ArtCache::~ArtCache()
{
    for (auto& entry : bitmaps_)
        if (entry.second)
            DeleteObject(entry.second);
}

HBITMAP ArtCache::Get(const std::string& name)
{
    auto it = bitmaps_.find(name);
    if (it != bitmaps_.end())
        return it->second;
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(module_, upper.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Failed loads are cached as NULL too, so a missing bitmap is not searched for again. The key
    // keeps the caller's spelling, so "Home" and "home" are separate entries that load the same
    // upper-case resource name.
    bitmaps_[name] = bitmap;
    return bitmap;
}

namespace {

void FillBox(HDC dc, const RECT& box, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush)
        return;
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// Copies the part of a bitmap placed at (x, y) that lies inside clip (right
// and bottom excluded).
void Blit(HDC dc, HBITMAP bitmap, int x, int y, const RECT* clip)
{
    BITMAP info;
    if (!bitmap || !GetObject(bitmap, sizeof(info), &info))
        return;
    // Example: a 20 x 20 bitmap at (5, 5) clipped by {10, 0, 100, 100} gives box {10, 5, 25, 25}.
    // That copies 15 x 20 pixels starting at source offset (5, 0).
    RECT box{x, y, x + info.bmWidth, y + info.bmHeight};
    if (clip && !IntersectRect(&box, &box, clip))
        return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return;
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, memory, box.left - x, box.top - y,
           SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void PaintSurface(HDC dc, const Surface& surface, ArtCache& art)
{
    for (const DrawOp& op : surface.ops) {
        if (op.kind == DrawOp::Fill)
            FillBox(dc, op.box, op.colour);
        else
            Blit(dc, art.Get(op.sprite), op.at.x, op.at.y, op.clipped ? &op.clip : nullptr);
    }
}

// The game's digits: ten glyphs 10 x 12 with a blank column on each side,
// drawn edge to edge from the area's left edge plus three blank columns.
void PaintNumber(HDC dc, const RECT& box, int value, ArtCache& art)
{
    // Negative values show as 0. For 1234, the glyphs "digit1" to "digit4" go at left + 3, 13, 23
    // and 33.
    std::string text = std::to_string(value < 0 ? 0 : value);
    int x = box.left + 3;
    for (char c : text) {
        Blit(dc, art.Get(std::string("digit") + c), x, box.top + 2, nullptr);
        x += 10;
    }
}

}  // namespace

void PaintChrome(HDC dc, int width, int height)
{
    FillBox(dc, RECT{0, 0, width, height}, RGB(222, 225, 230));
    FillBox(dc, RECT{kBorder, 8, kBorder + 200, 36}, RGB(246, 247, 249));              // the tab
    // When the width is 180 or less, the bar's right edge equals its left edge and nothing is
    // filled.
    FillBox(dc, RECT{90, 40, width > 180 ? width - 90 : 90, 64}, RGB(255, 255, 255));  // the address bar
}

void PaintPage(HDC dc, const Screen& screen, int pageWidth, int pageHeight, ArtCache& art, const Numbers& numbers)
{
    FillBox(dc, RECT{0, 0, pageWidth, pageHeight}, kPageColour);
    PaintSurface(dc, screen.page, art);
    for (const NumberArea& n : screen.numbers)
        PaintNumber(dc, n.box, n.kind == "score" ? numbers.score : numbers.tokens, art);
    Blit(dc, art.Get("home"), pageWidth - kHomeFromRight, kHomeTop, nullptr);
}

void PaintPrompt(HDC dc, const Screen& screen, ArtCache& art)
{
    PaintSurface(dc, screen.prompt, art);
}

namespace {

template <typename Paint>
HBITMAP Render(int width, int height, Paint paint)
{
    HDC screenDC = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screenDC, width, height);
    HDC memory = CreateCompatibleDC(screenDC);
    // The screen DC is only needed to create compatible objects, so it is released at once.
    ReleaseDC(nullptr, screenDC);
    // If either creation fails, nothing is painted. A bitmap that was created is still returned,
    // unpainted.
    if (bitmap && memory) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        paint(memory);
        // The bitmap is deselected before the DC is deleted, so the caller gets it free to select
        // elsewhere.
        SelectObject(memory, previous);
    }
    if (memory)
        DeleteDC(memory);
    return bitmap;
}

}  // namespace

HBITMAP RenderBrowser(const Screen& screen, int width, int height, ArtCache& art, const Numbers& numbers)
{
    return Render(width, height, [&](HDC dc) {
        PaintChrome(dc, width, height);
        POINT old;
        // Page point (0, 0) now lands at device (8, 72), below the chrome bar and inside the
        // border.
        SetViewportOrgEx(dc, kBorder, kChromeTop, &old);
        // Clip regions are in device units and ignore the viewport origin. For an 800 x 600 window
        // the clip is {8, 72, 792, 592}, which matches the 784 x 520 page.
        HRGN clip = CreateRectRgn(kBorder, kChromeTop, width - kBorder, height - kBorder);
        SelectClipRgn(dc, clip);
        PaintPage(dc, screen, width - 2 * kBorder, height - kChromeTop - kBorder, art, numbers);
        SelectClipRgn(dc, nullptr);
        DeleteObject(clip);
        SetViewportOrgEx(dc, old.x, old.y, nullptr);
    });
}

HBITMAP RenderPrompt(const Screen& screen, ArtCache& art)
{
    return Render(screen.promptWidth, screen.promptHeight, [&](HDC dc) { PaintPrompt(dc, screen, art); });
}

}  // namespace gamesim
