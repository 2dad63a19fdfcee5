#include "app/SkinCopy.h"

#include <algorithm>

namespace {
// One axis of the copy: the destination's [0, covered) comes from the skin
// at source onwards; [covered, length) repeats the skin's last line.
struct Span {
    int destination, length, source, sourceLength;
};

int SplitAxis(int length, int skinLength, int source, Span spans[2])
{
    const int covered = std::clamp(skinLength - source, 0, length);
    int count = 0;
    if (covered > 0)
        spans[count++] = {0, covered, source, covered};
    if (covered < length)
        spans[count++] = {covered, length - covered, skinLength - 1, 1};
    return count;
}
}  // namespace

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info;
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

void CopySkinArea(HDC destination, int width, int height, HDC skinDC, SIZE skinSize, int sourceX, int sourceY)
{
    if (!destination || width <= 0 || height <= 0)
        return;
    if (!skinDC || skinSize.cx <= 0 || skinSize.cy <= 0 || sourceX < 0 || sourceY < 0) {
        const RECT all = {0, 0, width, height};
        ::FillRect(destination, &all, ::GetSysColorBrush(COLOR_3DFACE));
        return;
    }
    Span columns[2], rows[2];
    const int columnCount = SplitAxis(width, skinSize.cx, sourceX, columns);
    const int rowCount = SplitAxis(height, skinSize.cy, sourceY, rows);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const Span& x = columns[c];
            const Span& y = rows[r];
            if (x.length == x.sourceLength && y.length == y.sourceLength) {
                ::BitBlt(destination, x.destination, y.destination, x.length, y.length, skinDC, x.source, y.source,
                         SRCCOPY);
            } else {
                // Only ever widens one line of the skin, which every stretch
                // mode does by repeating its pixels.
                ::StretchBlt(destination, x.destination, y.destination, x.length, y.length, skinDC, x.source, y.source,
                             x.sourceLength, y.sourceLength, SRCCOPY);
            }
        }
    }
}
