#pragma once
// DIB sections for the primitives' tests, with the header filled in one place.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace testdib {

// Bytes in one row of a DIB: rows are padded to four bytes.
inline size_t Stride(int width, int bitCount)
{
    return (size_t(width) * size_t(bitCount) + 31) / 32 * 4;
}

// A DIB section of width x height, bottom-up when height is positive and
// top-down when it is negative, with every pixel zero; *bits points at its
// pixels. An 8-bit one has 256 palette entries: the given colours, then black.
// NULL when it could not be made; the caller deletes it.
inline HBITMAP Make(int width, int height, WORD bitCount, void** bits,
                    const std::vector<COLORREF>& palette = std::vector<COLORREF>())
{
    std::vector<BYTE> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = bitCount;
    info->bmiHeader.biCompression = BI_RGB;
    if (bitCount == 8) {
        info->bmiHeader.biClrUsed = 256;
        for (size_t i = 0; i < palette.size() && i < 256; ++i)
            info->bmiColors[i] = RGBQUAD{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
    }
    *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (bitmap)
        std::memset(*bits, 0, Stride(width, bitCount) * size_t(height < 0 ? -height : height));
    return bitmap;
}

}  // namespace testdib
