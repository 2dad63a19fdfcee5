#include "primitives/ResourceBitmap.h"

#include "framework/ScopedSelection.h"
#include "primitives/Capture.h"
#include "primitives/GdiScope.h"

HBITMAP LoadResourceBitmap(WORD id)
{
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

HBITMAP LoadResourceBitmapPart(int left, int top, int right, int bottom, WORD id)
{
    // In 64 bits: right - left of two ints needs 33.
    const LONG width = AreaSide(left, right);
    const LONG height = AreaSide(top, bottom);
    if (width <= 0 || height <= 0)
        return nullptr;
    ScopedGdiObject loaded(LoadResourceBitmap(id));
    if (!loaded.get())
        return nullptr;

    ScopedWindowDC screen(nullptr);
    ScopedMemoryDC loadedDC(screen.get());
    ScopedMemoryDC partDC(screen.get());
    ScopedSelection selectLoaded(loadedDC.get(), loaded.get());
    ScopedGdiObject part(CreateCompatibleBitmap(loadedDC.get(), width, height));
    ScopedSelection selectPart(partDC.get(), part.get());
    if (!selectLoaded.Selected() || !selectPart.Selected())
        return nullptr;
    BitBlt(partDC.get(), 0, 0, width, height, loadedDC.get(), left, top, SRCCOPY);

    HBITMAP result = nullptr;
    const RECT whole = {0, 0, width, height};
    if (!CaptureDCRect(partDC.get(), &whole, &result) && result) {
        DeleteObject(result);
        result = nullptr;
    }
    return result;
}

SIZE GetBitmapSize(HBITMAP bitmap)
{
    BITMAP bm = {};
    SIZE size = {0, 0};
    // GetObject would fill a pen's or a brush's own description into bm.
    if (bitmap && GetObjectType(bitmap) == OBJ_BITMAP && GetObjectA(bitmap, sizeof bm, &bm)) {
        size.cx = bm.bmWidth;
        size.cy = bm.bmHeight;
    }
    return size;
}
