#pragma once
// CDC: a device context with its output handle (m_hDC, where drawing goes)
// and its attribute handle (m_hAttribDC, where queries go). A CDC made by
// CreateCompatibleDC or given by Attach owns its DC and deletes it; the paint
// and client DCs release theirs to whom they came from.
#include "framework/CObject.h"

class CGdiObject;
class CString;

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    constexpr CDC() = default;
    ~CDC() override { DeleteDC(); }
    CDC(CDC&& other) noexcept;
    CDC& operator=(CDC&& other) noexcept;

    // A memory DC compatible with dc (NULL: with the screen).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    BOOL Attach(HDC dc);  // FALSE while a DC is held
    HDC Detach();

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Returns the previously selected object (NULL on failure); ScopedSelection
    // is the usual way to select something for a while.
    HGDIOBJ SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);

    int SetBkMode(int mode);
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);
    int SetStretchBltMode(int mode);
    int GetDeviceCaps(int index) const;

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD rop);
    int DrawText(const char* text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL DrawIcon(int x, int y, HICON icon);
    void FillSolidRect(const RECT* rect, COLORREF color);
    BOOL FillRect(const RECT* rect, HBRUSH brush);
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF color);
    BOOL MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
};

// A CDC over a DC that belongs to someone else (a WM_ERASEBKGND DC, a
// DRAWITEMSTRUCT's DC): it never deletes it.
class CBorrowedDC : public CDC {
public:
    explicit CBorrowedDC(HDC dc) { m_hDC = m_hAttribDC = dc; }
    ~CBorrowedDC() override { m_hDC = m_hAttribDC = nullptr; }
    CBorrowedDC(CBorrowedDC&&) = delete;
    CBorrowedDC& operator=(CBorrowedDC&&) = delete;
};
