// The caption and border tests of a yellow-button edge, on a real window that
// shows only the pixels each case counts: dark caption pixels to the right of
// the edge, orange border pixels below or above it.
#include <gtest/gtest.h>

#include "Canvas.h"
#include "reader/ButtonEdge.h"

namespace {

constexpr COLORREF Grey = RGB(33, 33, 33);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Orange = RGB(255, 150, 0);

struct Block {
    COLORREF color;
    int pixels;
};

struct EdgeCase {
    const char* what;
    Block caption, secondCaption;  // two colours may share the caption's rectangle
    int orangeBelow, orangeAbove;
    bool confirmed;
};

const EdgeCase kCases[] = {
    {"grey caption, border below", {Grey, 50}, {Grey, 0}, 10, 0, true},
    {"grey caption 49 pixels", {Grey, 49}, {Grey, 0}, 10, 0, false},
    {"black caption", {Black, 50}, {Grey, 0}, 10, 0, true},
    {"black caption 49 pixels", {Black, 49}, {Grey, 0}, 10, 0, false},
    {"grey and black do not add up", {Grey, 25}, {Black, 25}, 10, 0, false},
    {"grey + 5", {RGB(38, 38, 38), 50}, {Grey, 0}, 10, 0, true},
    {"grey - 5", {RGB(28, 28, 28), 50}, {Grey, 0}, 10, 0, true},
    {"grey + 6 in green", {RGB(33, 39, 33), 50}, {Grey, 0}, 10, 0, false},
    {"grey - 6 in blue", {RGB(33, 33, 27), 50}, {Grey, 0}, 10, 0, false},
    {"black + 5", {RGB(5, 5, 5), 50}, {Grey, 0}, 10, 0, true},
    {"black + 6 in red", {RGB(6, 0, 0), 50}, {Grey, 0}, 10, 0, false},
    {"border above", {Grey, 50}, {Grey, 0}, 0, 10, true},
    {"border above 9 pixels", {Grey, 50}, {Grey, 0}, 0, 9, false},
    {"border 9 below and 9 above", {Grey, 50}, {Grey, 0}, 9, 9, false},
    {"no border", {Grey, 50}, {Grey, 0}, 0, 0, false},
};

// `count` pixels of a colour, row by row from (left, top), `perRow` to a row.
void DrawPixels(Canvas& canvas, int left, int top, int perRow, COLORREF color, int count, int skip = 0)
{
    for (int i = skip; i < skip + count; ++i)
        canvas.SetPixel(left + i % perRow, top + i / perRow, color);
}

TEST(ButtonEdge, CaptionAndBorderTests)
{
    Canvas canvas(400, 200);
    const POINT p = {100, 100};
    for (const EdgeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        canvas.Fill(RECT{0, 0, 400, 200}, RGB(255, 255, 255));
        // Caption rectangle (p.x+35, p.y-8)-(p.x+140, p.y+10); border rectangles
        // (p.x+20, p.y+12)-(p.x+30, p.y+28) below and (p.x+20, p.y-23)-(p.x+30, p.y-7) above.
        DrawPixels(canvas, p.x + 35, p.y - 8, 100, c.caption.color, c.caption.pixels);
        DrawPixels(canvas, p.x + 35, p.y - 8, 100, c.secondCaption.color, c.secondCaption.pixels, c.caption.pixels);
        DrawPixels(canvas, p.x + 20, p.y + 12, 10, Orange, c.orangeBelow);
        DrawPixels(canvas, p.x + 20, p.y - 23, 10, Orange, c.orangeAbove);
        canvas.Snapshot();
        EXPECT_EQ(c.confirmed, IsButtonEdgeConfirmed(canvas.hwnd(), p));
    }
}

}  // namespace
