/*
 * Loads or creates the bitmap a CBitmap holds. Each member returns FALSE without touching the held
 * handle when one is already there, and otherwise returns what Attach makes of the new handle.
 */
#include "framework/CBitmap.h"

#include "framework/AfxGlobals.h"
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    // MAKEINTRESOURCEA turns the numeric id into the name form, so both overloads share one path.
    return LoadBitmap(MAKEINTRESOURCEA(resourceId));
}

BOOL CBitmap::LoadBitmap(LPCSTR resourceName)
{
    // Checked before loading, so a held bitmap is never replaced.
    if (m_hObject)
        return FALSE;
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), resourceName));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (m_hObject)
        return FALSE;
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    if (m_hObject || !dc)
        return FALSE;
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
