#include "primitives/Capture.h"

#include <climits>

#include "framework/ScopedSelection.h"
#include "primitives/DebugFrame.h"
#include "primitives/GdiScope.h"
#include "primitives/SearchCache.h"

HBITMAP windowSnapshot = nullptr;

namespace {

// A side worked out in 64 bits (the difference of two LONGs needs 33), or 0
// when it holds no pixel or does not fit in a LONG.
LONG FittingSide(long long side)
{
    return side > 0 && side <= LONG_MAX ? static_cast<LONG>(side) : 0;
}

}  // namespace

void FreeWindowSnapshot()
{
    if (windowSnapshot) {
        DeleteObject(windowSnapshot);
        windowSnapshot = nullptr;
    }
}

LONG AreaSide(LONG low, LONG high)
{
    return FittingSide(static_cast<long long>(high) - low + 1);
}

void SnapshotWindow(HWND window, HBITMAP* snapshot)
{
    if (!snapshot)
        return;
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    if (*snapshot)
        DeleteObject(*snapshot);
    *snapshot = nullptr;
    // The cached pixels were the deleted bitmap's. The new bitmap gets another
    // handle, but the cache is told rather than left to notice by the handle.
    ForgetSnapshotPixels();
    // GetWindowRect leaves the right and bottom edges out and CaptureRegion
    // takes them in: the snapshot is one column and one row larger.
    CaptureRegion(GetDesktopWindow(), rect, snapshot, false);
}

void CaptureRegion(HWND window, RECT area, HBITMAP* out, bool frame)
{
    if (window != GetDesktopWindow())
        CropBitmap(windowSnapshot, area, out);
    else
        CaptureWindowDCRect(window, area, out, frame);
}

bool CropBitmap(HBITMAP source, RECT area, HBITMAP* out)
{
    if (!out)
        return false;
    *out = nullptr;
    const LONG width = AreaSide(area.left, area.right);
    const LONG height = AreaSide(area.top, area.bottom);
    BITMAP bm = {};
    // Any other GDI object would be selected into the DC in the bitmap's
    // place and "cropped" from the DC's stock bitmap.
    if (!source || GetObjectType(source) != OBJ_BITMAP || !GetObjectA(source, sizeof bm, &bm) || width <= 0 ||
        height <= 0)
        return false;

    ScopedGdiObject crop;
    {
        ScopedWindowDC screen(nullptr);
        ScopedMemoryDC sourceDC(screen.get());
        ScopedMemoryDC targetDC(screen.get());
        ScopedSelection selectSource(sourceDC.get(), source);
        if (!selectSource.Selected())
            return false;
        // Compatible with the DC that holds the source, hence in its format.
        crop = ScopedGdiObject(CreateCompatibleBitmap(sourceDC.get(), width, height));
        ScopedSelection selectTarget(targetDC.get(), crop.get());
        if (!selectTarget.Selected())
            return false;

        // Only the part of the area that lies on the source is copied and the
        // rest is black, so no pixel outside the source is ever read.
        const LONG left = area.left < 0 ? 0 : area.left;
        const LONG top = area.top < 0 ? 0 : area.top;
        const LONG right = area.right >= bm.bmWidth ? bm.bmWidth - 1 : area.right;
        const LONG bottom = area.bottom >= bm.bmHeight ? bm.bmHeight - 1 : area.bottom;
        if (left != area.left || top != area.top || right != area.right || bottom != area.bottom)
            PatBlt(targetDC.get(), 0, 0, width, height, BLACKNESS);
        if (right >= left && bottom >= top)
            BitBlt(targetDC.get(), left - area.left, top - area.top, right - left + 1, bottom - top + 1, sourceDC.get(),
                   left, top, SRCCOPY);
    }  // both selections are undone here, before the crop is handed out
    *out = crop.bitmap();
    crop.release();
    return true;
}

namespace {

// Pixels in one block transfer at most (1 MB at 32 bits per pixel).
constexpr LONG BandPixels = 1 << 18;

// Copies (left, top, width, height) of source into a new compatible bitmap
// stored through out at once; true when the block transfers succeeded.
bool CopyFromDC(HDC source, LONG left, LONG top, LONG width, LONG height, HBITMAP* out)
{
    *out = nullptr;
    if (!source || width <= 0 || height <= 0)
        return false;
    ScopedMemoryDC memory(source);
    *out = CreateCompatibleBitmap(source, width, height);
    ScopedSelection select(memory.get(), *out);
    if (!select.Selected())
        return false;
    // Large areas go in bands of rows. Under Wine (with Xvfb) one transfer of
    // more than about 2.2 MB from the screen took 10 to 30 ms, while the same
    // window snapshot in three bands took about 1 ms; smaller areas are one
    // transfer, as before.
    const LONG bandRows = width >= BandPixels ? 1 : BandPixels / width;
    for (LONG y = 0; y < height; y += bandRows) {
        const LONG rows = height - y < bandRows ? height - y : bandRows;
        if (!BitBlt(memory.get(), 0, y, width, rows, source, left, top + y, SRCCOPY))
            return false;
    }
    return true;
}

}  // namespace

bool CaptureWindowDCRect(HWND window, RECT area, HBITMAP* out, bool frame)
{
    if (!out)
        return false;
    ScopedWindowDC windowDC(window, ScopedWindowDC::WholeWindow);
    const bool copied = CopyFromDC(windowDC.get(), area.left, area.top, AreaSide(area.left, area.right),
                                   AreaSide(area.top, area.bottom), out);
    // Drawn after the copy so that the frame is not in the capture.
    if (frame)
        DrawFrame(windowDC.get(), area, greenPen);
    return copied;
}

bool CaptureDCRect(HDC source, const RECT* rect, HBITMAP* out)
{
    if (!out)
        return false;
    if (!rect) {
        *out = nullptr;
        return false;
    }
    return CopyFromDC(source, rect->left, rect->top, FittingSide(static_cast<long long>(rect->right) - rect->left),
                      FittingSide(static_cast<long long>(rect->bottom) - rect->top), out);
}
