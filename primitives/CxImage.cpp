/*
 * Keeps a picture as one malloc'd DIB block: the header, then a palette for 1-, 4- and 8-bit
 * images, then bottom-up rows padded to four bytes, with optional alpha, selection and layer
 * storage. Create sizes and allocates the block, CreateFromHBITMAP fills it from a GDI bitmap
 * through GetDIBits, and MakeBitmap copies it out into a new DIB section. Pixels are handled as
 * palette indexes on indexed images and as blue, green, red bytes on 24-bit ones, each point
 * checked by IsInside. A ghost shares another image's buffers without owning them: Destroy refuses
 * on it, so Create and CreateFromHBITMAP fail too.
 */
#include "primitives/CxImage.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const DWORD kMaxMemory = 256000000;  // the memory test's limit, after >> 8

}  // namespace

CxImage::CxImage()
{
    Startup();
}

CxImage::~CxImage()
{
    Destroy();
}

// Nulls every pointer and zeroes header and info so that the first Destroy frees nothing. The
// constructor runs it before anything else.
void CxImage::Startup()
{
    dib = nullptr;
    selection = nullptr;
    alpha = nullptr;
    layers = nullptr;
    std::memset(&header, 0, sizeof header);
    std::memset(&info, 0, sizeof info);
    info.backgroundIndex = -1;
    SetXDPI(96);
    SetYDPI(96);
}

// strncpy leaves no terminator when the text fills the buffer, so the last byte is set to zero.
// Longer messages are cut.
void CxImage::SetLastError(const char* text)
{
    std::strncpy(info.lastError, text, sizeof info.lastError - 1);
    info.lastError[sizeof info.lastError - 1] = '\0';
}

void* CxImage::Create(DWORD width, DWORD height, DWORD bitsPerPixel)
{
    if (!Destroy())
        return nullptr;
    if (width == 0 || height == 0) {
        SetLastError("CxImage::Create : width and height must be greater than zero");
        return nullptr;
    }
    // Depths round up to one the buffer stores: 2 gives 4, 5 gives 8, and anything above 8, such
    // as 16 or 32, gives 24.
    DWORD bpp;
    if (bitsPerPixel <= 1)
        bpp = 1;
    else if (bitsPerPixel <= 4)
        bpp = 4;
    else if (bitsPerPixel <= 8)
        bpp = 8;
    else
        bpp = 24;

    // The historic memory test, in wrapping 32-bit arithmetic. Shifted right by
    // 8, a 32-bit value stays below 2^24, so in practice it refuses nothing.
    if (((width * height * bpp) >> 8) > kMaxMemory) {
        SetLastError("CXIMAGE_MAX_MEMORY exceeded");
        return nullptr;
    }
    // The test above wraps for some huge sizes; so can the stride, the pixel
    // size and the block size, and the header stores the sides as signed
    // 32-bit values. Work them out in 64 bits and refuse what does not fit.
    const DWORD colors = bpp == 1 ? 2 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
    // Rows are padded to whole 32-bit words. For example, 10 pixels at 24 bits are 240 bits, (240
    // + 31) >> 5 = 8 words, which is 32 bytes.
    const uint64_t stride = ((uint64_t(width) * bpp + 31) >> 5) * 4;
    const uint64_t pixelBytes = stride * height;
    const uint64_t blockBytes = sizeof(BITMAPINFOHEADER) + uint64_t(colors) * sizeof(RGBQUAD) + pixelBytes;
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || blockBytes > 0xFFFFFFFFu || blockBytes > uint64_t(SIZE_MAX)) {
        SetLastError("CxImage::Create : image too large");
        return nullptr;
    }

    info.effWidth = static_cast<DWORD>(stride);
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bpp);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(pixelBytes);
    header.biClrUsed = colors;
    header.biClrImportant = 0;

    dib = std::malloc(GetSize());
    if (!dib) {
        SetLastError("CxImage::Create can't allocate memory");
        return nullptr;
    }
    RGBQUAD* palette = GetPalette();
    if (palette)
        std::memset(palette, 0, GetPaletteSize());
    if (selection)
        SelectionDelete();
    if (alpha)
        AlphaDelete();
    std::memcpy(dib, &header, sizeof header);
    info.bits = GetBits(0);
    return dib;
}

bool CxImage::CreateFromHBITMAP(HBITMAP bitmap)
{
    if (!Destroy())
        return false;
    // Another kind of GDI object would be read as a bitmap's size.
    if (!bitmap || GetObjectType(bitmap) != OBJ_BITMAP)
        return false;
    BITMAP bm = {};
    GetObjectA(bitmap, sizeof bm, &bm);
    if (!Create(static_cast<DWORD>(bm.bmWidth), static_cast<DWORD>(bm.bmHeight), bm.bmBitsPixel))
        return false;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return false;
    // The block serves as the BITMAPINFO, so GetDIBits converts to the depth Create chose (a
    // 32-bit bitmap arrives as 24 bits) and fills the palette of indexed ones.
    const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), info.bits,
                                static_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines == 0) {
        SetLastError("GetDIBits failed");
        return false;
    }
    return true;
}

// The caller owns the new section, which gets this image's header, palette and a copy of its
// pixels. The result is NULL without a buffer or when no section is made. The memory DC serves
// only the creation call.
HBITMAP CxImage::MakeBitmap() const
{
    if (!dib)
        return nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    void* sectionBits = nullptr;
    HBITMAP section =
        CreateDIBSection(memory, static_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    if (section && sectionBits)
        std::memcpy(sectionBits, info.bits, header.biSizeImage);
    if (memory)
        DeleteDC(memory);
    return section;
}

bool CxImage::Destroy()
{
    // A ghost frees nothing and reports failure, leaving the shared buffers to the image it
    // ghosts.
    if (info.ghostOf)
        return false;
    if (layers) {
        for (int32_t i = 0; i < info.layerCount; ++i)
            delete layers[i];
        std::free(layers);
        layers = nullptr;
        info.layerCount = 0;
    }
    std::free(selection);
    selection = nullptr;
    std::free(alpha);
    alpha = nullptr;
    std::free(dib);
    dib = nullptr;
    info.bits = nullptr;
    return true;
}

void CxImage::Ghost(CxImage* source)
{
    if (!source)
        return;
    Destroy();  // an image that owned buffers frees them rather than leak them
    header = source->header;
    info = source->info;
    dib = source->dib;
    selection = source->selection;
    alpha = source->alpha;
    layers = source->layers;
    // This is set last, after Destroy ran on the old state, so that only source ever frees the
    // shared buffers.
    info.ghostOf = source;
}

BYTE* CxImage::GetBits(DWORD row) const
{
    if (!dib)
        return nullptr;
    if (row == 0)
        return static_cast<BYTE*>(dib) + header.biSize + GetPaletteSize();
    if (row >= static_cast<DWORD>(header.biHeight))
        return nullptr;
    return info.bits + size_t(row) * info.effWidth;
}

DWORD CxImage::GetSize() const
{
    return header.biSize + header.biSizeImage + GetPaletteSize();
}

RGBQUAD* CxImage::GetPalette() const
{
    if (!dib || header.biClrUsed == 0)
        return nullptr;
    return reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(dib) + header.biSize);
}

bool CxImage::IsInside(int32_t x, int32_t y) const
{
    return x >= 0 && y >= 0 && x < header.biWidth && y < header.biHeight;
}

// An index at or past biClrUsed gives black instead of reading past the palette.
RGBQUAD CxImage::GetPaletteColor(BYTE index) const
{
    RGBQUAD color = {0, 0, 0, 0};
    const RGBQUAD* palette = GetPalette();
    if (palette && index < header.biClrUsed)
        color = palette[index];
    return color;
}

BYTE CxImage::GetPixelIndex(int32_t x, int32_t y) const
{
    if (!dib || header.biClrUsed == 0)
        return 0;
    if (!IsInside(x, y)) {
        if (info.backgroundIndex != -1)
            return static_cast<BYTE>(info.backgroundIndex);
        return info.bits[0];
    }
    const BYTE* row = info.bits + size_t(y) * info.effWidth;
    switch (header.biBitCount) {
    case 8: return row[x];
    case 4: {
        // Two pixels per byte, with even x in the high nibble: x = 5 reads byte 2 with shift 0.
        const BYTE b = row[(4 * x) >> 3];
        const int shift = 4 * (1 - x % 2);
        return static_cast<BYTE>((b >> shift) & 0x0F);
    }
    case 1: {
        // Eight pixels per byte, with the leftmost in the top bit: x = 10 reads byte 1, bit 5.
        const BYTE b = row[x >> 3];
        const int shift = 7 - x % 8;
        return static_cast<BYTE>((b >> shift) & 1);
    }
    default: return 0;
    }
}

// Ignored outside the image or without a palette. The index is cut to the depth's bits, so 17
// stored in a 4-bit image becomes 1.
void CxImage::SetPixelIndex(int32_t x, int32_t y, BYTE index)
{
    if (!dib || header.biClrUsed == 0 || !IsInside(x, y))
        return;
    BYTE* row = info.bits + size_t(y) * info.effWidth;
    switch (header.biBitCount) {
    case 8: row[x] = index; break;
    case 4: {
        BYTE& b = row[(4 * x) >> 3];
        const int shift = 4 * (1 - x % 2);
        b = static_cast<BYTE>((b & ~(0x0F << shift)) | ((index & 0x0F) << shift));
        break;
    }
    case 1: {
        BYTE& b = row[x >> 3];
        const int shift = 7 - x % 8;
        b = static_cast<BYTE>((b & ~(1 << shift)) | ((index & 1) << shift));
        break;
    }
    default: break;
    }
}

RGBQUAD CxImage::GetPixelColor(int32_t x, int32_t y, bool withAlpha) const
{
    RGBQUAD color = info.backgroundColor;
    if (dib && IsInside(x, y)) {
        if (header.biClrUsed) {
            color = GetPaletteColor(GetPixelIndex(x, y));
        } else {
            const BYTE* p = info.bits + size_t(y) * info.effWidth + size_t(x) * 3;
            color.rgbBlue = p[0];
            color.rgbGreen = p[1];
            color.rgbRed = p[2];
        }
        if (withAlpha && alpha)
            color.rgbReserved = AlphaGet(x, y);
        return color;
    }
    // Outside the image, the result is the background index's colour on indexed images, the
    // background colour on 24-bit ones, and otherwise the pixel at (0, 0) with its alpha.
    if (info.backgroundIndex != -1) {
        if (header.biBitCount < 24)
            return GetPaletteColor(static_cast<BYTE>(info.backgroundIndex));
        return info.backgroundColor;
    }
    if (dib)
        return GetPixelColor(0, 0, true);
    return color;
}

void CxImage::SetPixelColor(int32_t x, int32_t y, RGBQUAD color, bool setAlpha)
{
    if (!dib || !IsInside(x, y))
        return;
    // An indexed image stores the nearest palette entry, so a colour survives exactly only when
    // the palette has it.
    if (header.biClrUsed) {
        SetPixelIndex(x, y, GetNearestIndex(color));
        return;
    }
    BYTE* p = info.bits + size_t(y) * info.effWidth + size_t(x) * 3;
    p[0] = color.rgbBlue;
    p[1] = color.rgbGreen;
    p[2] = color.rgbRed;
    if (setAlpha)
        AlphaSet(x, y, color.rgbReserved);
}

void CxImage::SetPixelColor(int32_t x, int32_t y, COLORREF color)
{
    SetPixelColor(x, y, RGBtoRGBQUAD(color), false);
}

// COLORREF keeps red in the low byte and blue in bits 16 to 23.
RGBQUAD CxImage::RGBtoRGBQUAD(COLORREF color)
{
    RGBQUAD q;
    q.rgbBlue = static_cast<BYTE>((color >> 16) & 0xFF);
    q.rgbGreen = static_cast<BYTE>((color >> 8) & 0xFF);
    q.rgbRed = static_cast<BYTE>(color & 0xFF);
    q.rgbReserved = 0;
    return q;
}

namespace {

bool SameQuad(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed && a.rgbReserved == b.rgbReserved;
}

}  // namespace

// The last colour looked up and its answer stay in info. The same four bytes again return that
// index without a scan.
bool CxImage::IsNearestCached(RGBQUAD color) const
{
    return info.nearestValid && SameQuad(info.nearestColor, color);
}

BYTE CxImage::GetNearestIndex(RGBQUAD color)
{
    const RGBQUAD* palette = GetPalette();
    if (!palette)
        return 0;
    if (IsNearestCached(color))
        return info.nearestIndex;
    info.nearestColor = color;
    info.nearestValid = true;

    // Only the first biClrImportant entries are searched when that is set, never more than
    // biClrUsed.
    const DWORD count = header.biClrImportant ? header.biClrImportant : header.biClrUsed;
    // This is above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry
    // always becomes the candidate.
    long best = 200000;
    BYTE bestIndex = 0;
    for (DWORD i = 0; i < count && i < header.biClrUsed; ++i) {
        const long db = long(palette[i].rgbBlue) - color.rgbBlue;
        const long dg = long(palette[i].rgbGreen) - color.rgbGreen;
        const long dr = long(palette[i].rgbRed) - color.rgbRed;
        const long distance = db * db + dg * dg + dr * dr;
        if (distance == 0) {
            bestIndex = static_cast<BYTE>(i);
            break;
        }
        // Strictly smaller, so ties keep the lower index. For example, (200, 200, 200) is 120000
        // from black and 9075 from white, so white wins.
        if (distance < best) {
            best = distance;
            bestIndex = static_cast<BYTE>(i);
        }
    }
    info.nearestIndex = bestIndex;
    return bestIndex;
}

// One alpha byte per pixel, in unpadded rows of biWidth bytes. Points outside are ignored here,
// and AlphaGet reads them as 0.
void CxImage::AlphaSet(int32_t x, int32_t y, BYTE value)
{
    if (alpha && IsInside(x, y))
        alpha[size_t(x) + size_t(y) * size_t(header.biWidth)] = value;
}

BYTE CxImage::AlphaGet(int32_t x, int32_t y) const
{
    if (alpha && IsInside(x, y))
        return alpha[size_t(x) + size_t(y) * size_t(header.biWidth)];
    return 0;
}

void CxImage::AlphaDelete()
{
    std::free(alpha);
    alpha = nullptr;
}

bool CxImage::SelectionDelete()
{
    std::free(selection);
    selection = nullptr;
    info.selectionBox.left = header.biWidth;
    info.selectionBox.top = 0;
    info.selectionBox.right = 0;
    info.selectionBox.bottom = header.biHeight;
    return true;
}

// Non-positive dpi becomes 96. Pixels per metre are dpi / 0.0254 rounded to the nearest, so 96 dpi
// is 3779.53, stored as 3780.
void CxImage::SetXDPI(int32_t dpi)
{
    if (dpi < 1)
        dpi = 96;
    info.dpiX = dpi;
    header.biXPelsPerMeter = static_cast<LONG>(std::floor(dpi * 10000.0 / 254.0 + 0.5));
}

void CxImage::SetYDPI(int32_t dpi)
{
    if (dpi < 1)
        dpi = 96;
    info.dpiY = dpi;
    header.biYPelsPerMeter = static_cast<LONG>(std::floor(dpi * 10000.0 / 254.0 + 0.5));
}
