#include "primitives/DebugFrame.h"

#include "framework/ScopedSelection.h"
#include "primitives/GdiScope.h"

HPEN greenPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
HPEN redPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));

void DrawFrame(HDC dc, RECT rect, HPEN pen)
{
    if (!dc)
        return;
    // A polyline leaves out its last point; closing the loop at the start
    // point draws all four corners, so both right and bottom edges appear.
    const POINT points[5] = {{rect.left, rect.top},
                             {rect.right, rect.top},
                             {rect.right, rect.bottom},
                             {rect.left, rect.bottom},
                             {rect.left, rect.top}};
    ScopedSelection select(dc, pen);
    Polyline(dc, points, 5);
}

void DrawFrameOnBitmap(HBITMAP bitmap, RECT rect)
{
    ScopedWindowDC screen(nullptr);
    ScopedMemoryDC memory(screen.get());
    ScopedSelection select(memory.get(), bitmap);
    if (select.Selected())
        DrawFrame(memory.get(), rect, greenPen);
}
