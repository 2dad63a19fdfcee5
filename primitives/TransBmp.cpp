#include "primitives/TransBmp.h"

#include "framework/ScopedSelection.h"

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
}  // namespace

CSize CTransBmp::GetSize() const
{
    BITMAP info;
    if (!GetObject(sizeof info, &info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

HBITMAP CTransBmp::CreateMask(HDC reference) const
{
    const CSize size = GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    CDC maskDC, imageDC;
    if (!maskDC.Attach(::CreateCompatibleDC(reference)) || !imageDC.Attach(::CreateCompatibleDC(reference)))
        return nullptr;
    HBITMAP mask = ::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    if (!mask)
        return nullptr;
    {
        ScopedSelection maskSelection(maskDC, mask);
        ScopedSelection imageSelection(imageDC, m_hObject);
        // A colour-to-monochrome copy turns the source's background colour
        // into 1 and every other colour into 0.
        ::SetBkColor(imageDC, kWhite);
        ::BitBlt(maskDC, 0, 0, size.cx, size.cy, imageDC, 0, 0, SRCCOPY);
    }
    return mask;
}

void CTransBmp::DrawTransparent(HDC destination, int x, int y) const
{
    const CSize size = GetSize();
    DrawMasked(destination, x, y, size.cx, size.cy, false);
}

void CTransBmp::Draw(CDC* dc, int x, int y) const
{
    DrawTransparent(dc ? dc->m_hDC : nullptr, x, y);
}

void CTransBmp::DrawTransparentStretched(HDC destination, int x, int y, int width, int height) const
{
    DrawMasked(destination, x, y, width, height, true);
}

void CTransBmp::DrawStretched(CDC* dc, int x, int y, int width, int height) const
{
    DrawTransparentStretched(dc ? dc->m_hDC : nullptr, x, y, width, height);
}

void CTransBmp::DrawMasked(HDC destination, int x, int y, int width, int height, bool stretched) const
{
    const CSize size = GetSize();
    if (!destination || size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0)
        return;  // nothing to draw, or nowhere to draw it
    // Declared so that on every path the selections are undone first, then the
    // work bitmap and the mask deleted, then the three DCs.
    CDC workDC, imageDC, maskDC;
    CBitmap mask, work;
    if (!mask.Attach(CreateMask(destination)) || !workDC.Attach(::CreateCompatibleDC(destination)) ||
        !work.Attach(::CreateCompatibleBitmap(destination, width, height)))
        return;
    ScopedSelection workSelection(workDC, work.m_hObject);
    // What lies under the image.
    ::BitBlt(workDC, 0, 0, width, height, destination, x, y, SRCCOPY);
    if (!imageDC.Attach(::CreateCompatibleDC(destination)) || !maskDC.Attach(::CreateCompatibleDC(destination)))
        return;
    ScopedSelection imageSelection(imageDC, m_hObject);
    ScopedSelection maskSelection(maskDC, mask.m_hObject);
    // Monochrome to colour: a mask bit 1 becomes the background colour (all
    // ones), a bit 0 the text colour (all zeros).
    ::SetBkColor(workDC, kWhite);
    ::SetTextColor(workDC, kBlack);
    // under ^ image, & mask, ^ image: under where the mask is 1, image where 0.
    const DWORD rops[3] = {SRCINVERT, SRCAND, SRCINVERT};
    const HDC sources[3] = {imageDC, maskDC, imageDC};
    if (stretched)
        ::SetStretchBltMode(workDC, HALFTONE);
    for (int i = 0; i < 3; ++i) {
        if (stretched)
            ::StretchBlt(workDC, 0, 0, width, height, sources[i], 0, 0, size.cx, size.cy, rops[i]);
        else
            ::BitBlt(workDC, 0, 0, width, height, sources[i], 0, 0, rops[i]);
    }
    ::BitBlt(destination, x, y, width, height, workDC, 0, 0, SRCCOPY);
}
