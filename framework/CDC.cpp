/*
 * Wraps a device context with an output handle and an attribute handle, which are usually the same
 * DC. Attach and CreateCompatibleDC take a DC only when none is held, DeleteDC and Detach clear
 * both handles, and the move members hand both handles over and empty the source. State setters
 * and SelectObject apply to the attribute DC first when it differs, then return the output DC's
 * result. Drawing goes to the output DC only.
 */
#include "framework/CDC.h"

#include "framework/CGdiObject.h"
#include "framework/CString.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::CDC(CDC&& other) noexcept : CObject(std::move(other)), m_hDC(other.m_hDC), m_hAttribDC(other.m_hAttribDC)
{
    // Emptied so that the moved-from object's destructor deletes nothing.
    other.m_hDC = other.m_hAttribDC = nullptr;
}

CDC& CDC::operator=(CDC&& other) noexcept
{
    if (this != &other) {
        // Any DC already held is deleted before the other's is taken, so it is not leaked.
        DeleteDC();
        m_hDC = other.m_hDC;
        m_hAttribDC = other.m_hAttribDC;
        other.m_hDC = other.m_hAttribDC = nullptr;
    }
    return *this;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    BOOL ok = ::DeleteDC(m_hDC);
    // Both handles are cleared whatever DeleteDC returns.
    m_hDC = m_hAttribDC = nullptr;
    return ok;
}

BOOL CDC::Attach(HDC dc)
{
    // A null DC fails, and so does attaching while one is held; the held DC is kept.
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    // The caller now owns the DC; the destructor will not delete it.
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

HGDIOBJ CDC::SelectObject(CGdiObject* object)
{
    return SelectObject(object ? object->m_hObject : nullptr);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    // Selecting null returns NULL without calling GDI.
    if (!m_hDC || !object)
        return nullptr;
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectObject(m_hAttribDC, object);
    return ::SelectObject(m_hDC, object);
}

int CDC::SetBkMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetBkMode(m_hAttribDC, mode);
    return ::SetBkMode(m_hDC, mode);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetBkColor(m_hAttribDC, color);
    return ::SetBkColor(m_hDC, color);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetTextColor(m_hAttribDC, color);
    return ::SetTextColor(m_hDC, color);
}

int CDC::SetStretchBltMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetStretchBltMode(m_hAttribDC, mode);
    return ::SetStretchBltMode(m_hDC, mode);
}

int CDC::GetDeviceCaps(int index) const
{
    // Queries go to the attribute DC when it is present.
    return ::GetDeviceCaps(m_hAttribDC ? m_hAttribDC : m_hDC, index);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    // A null source passes a null DC, which GDI accepts only for raster operations that do not
    // read a source.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, sourceWidth,
                        sourceHeight, rop);
}

int CDC::DrawText(const char* text, int count, LPRECT rect, UINT format)
{
    return ::DrawTextA(m_hDC, text, count, rect, format);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return ::DrawTextA(m_hDC, text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    return ::TextOutA(m_hDC, x, y, text, count);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    return ::DrawIcon(m_hDC, x, y, icon);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    // ExtTextOut with an opaque rectangle fills without creating a brush.
    COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

BOOL CDC::FillRect(const RECT* rect, HBRUSH brush)
{
    return ::FillRect(m_hDC, rect, brush) != 0;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    return ::SetPixel(m_hDC, x, y, color);
}

BOOL CDC::MoveTo(int x, int y)
{
    // The previous position is not kept, since the out-pointer is null.
    return ::MoveToEx(m_hDC, x, y, nullptr);
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}
