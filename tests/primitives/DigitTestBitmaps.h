#pragma once
// Test bitmaps for the colour, hash and digit tests: 24-bit and 8-bit DIB
// sections filled pixel by pixel, with rows counted from the top.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "tests/primitives/DibSection.h"

namespace testbmp {

// A 24-bit top-down-filled DIB section of w x h in one colour; the caller
// deletes it. Pixels are written through the returned bits.
inline HBITMAP MakeDib24(int w, int h, COLORREF fill, BYTE** bitsOut = nullptr)
{
    void* bits = nullptr;
    const HBITMAP bitmap = testdib::Make(w, h, 24, &bits);  // bottom-up, as the image buffer stores it
    if (!bitmap)
        return nullptr;
    const size_t stride = testdib::Stride(w, 24);
    BYTE* b = static_cast<BYTE*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = b + size_t(h - 1 - y) * stride + 3 * size_t(x);
            p[0] = GetBValue(fill);
            p[1] = GetGValue(fill);
            p[2] = GetRValue(fill);
        }
    if (bitsOut)
        *bitsOut = b;
    return bitmap;
}

// Sets pixel (x, y), y from the top, of a bitmap made by MakeDib24.
inline void SetPixel24(HBITMAP bitmap, int x, int y, COLORREF color)
{
    DIBSECTION ds = {};
    GetObjectA(bitmap, sizeof(ds), &ds);
    const int h = ds.dsBm.bmHeight;
    BYTE* p = static_cast<BYTE*>(ds.dsBm.bmBits) + (h - 1 - y) * ds.dsBm.bmWidthBytes + 3 * x;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}

inline COLORREF GetPixel24(HBITMAP bitmap, int x, int y)
{
    DIBSECTION ds = {};
    GetObjectA(bitmap, sizeof(ds), &ds);
    const int h = ds.dsBm.bmHeight;
    const BYTE* p = static_cast<const BYTE*>(ds.dsBm.bmBits) + (h - 1 - y) * ds.dsBm.bmWidthBytes + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

// An 8-bit DIB section whose palette holds the given colours; every pixel has
// index 0 unless set with SetIndex8.
inline HBITMAP MakeDib8(int w, int h, const std::vector<COLORREF>& palette)
{
    void* bits = nullptr;
    return testdib::Make(w, h, 8, &bits, palette);
}

inline void SetIndex8(HBITMAP bitmap, int x, int y, BYTE index)
{
    DIBSECTION ds = {};
    GetObjectA(bitmap, sizeof(ds), &ds);
    const int h = ds.dsBm.bmHeight;
    static_cast<BYTE*>(ds.dsBm.bmBits)[(h - 1 - y) * ds.dsBm.bmWidthBytes + x] = index;
}

}  // namespace testbmp
