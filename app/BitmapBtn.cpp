#include "app/BitmapBtn.h"

#include "framework/ScopedSelection.h"

BEGIN_MESSAGE_MAP(CBitmapBtn, CButton)
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBitmapBtn::~CBitmapBtn()
{
    normalFace.DeleteObject();
    hoverFace.DeleteObject();
    pressedFace.DeleteObject();
    disabledFace.DeleteObject();
    hovering = FALSE;
    // The cursor is our own copy, so it is ours to free.
    if (handCursor)
        ::DestroyCursor(handCursor);
}

void CBitmapBtn::LoadBitmaps(UINT normal, UINT hover, UINT pressed, UINT disabled)
{
    normalFace.DeleteObject();
    hoverFace.DeleteObject();
    pressedFace.DeleteObject();
    disabledFace.DeleteObject();
    normalFace.LoadBitmap(normal);
    hoverFace.LoadBitmap(hover);
    pressedFace.LoadBitmap(pressed);
    disabledFace.LoadBitmap(disabled);
    hovering = FALSE;
    // The faces change from timers (end of a game, the stop gesture), when
    // the capture may belong to an open menu or a window being dragged.
    ReleaseOwnCapture();
}

void CBitmapBtn::ReleaseOwnCapture()
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CBitmapBtn::PreSubclassWindow()
{
    // The push button becomes owner-drawn: BS_OWNERDRAW (0xB) or-ed over the
    // button type turns a push or default push button into an owner-drawn one.
    const DWORD style = GetStyle() & 0xFFFF;
    SendMessage(BM_SETSTYLE, style | BS_OWNERDRAW, TRUE);
    CButton::PreSubclassWindow();
    ModifyStyle(WS_TABSTOP, 0, 0);  // the Tab key skips the buttons
    LoadHandCursor();
}

void CBitmapBtn::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    const HDC dc = item->hDC;
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    CDC memory;
    if (!memory.Attach(::CreateCompatibleDC(dc)))
        return;
    // Pressed first, then hover (even over a disabled button), then disabled.
    const CBitmap& face = pressed ? pressedFace : hovering ? hoverFace : disabled ? disabledFace : normalFace;
    CRect client;
    GetClientRect(&client);
    if (face.m_hObject) {
        ScopedSelection selection(memory, face.m_hObject);
        ::BitBlt(dc, 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    } else {
        // No face to show: plain button colour rather than whatever an empty
        // memory DC would give.
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

void CBitmapBtn::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if ((flags & MK_LBUTTON) && !hovering)
        return;  // a press that began elsewhere does not light the button
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner)
        owner = ::GetParent(m_hWnd);
    if (::GetCapture() != m_hWnd && ::GetActiveWindow() && owner) {
        hovering = TRUE;
        SetCapture();
        Invalidate(TRUE);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    HWND under = ::WindowFromPoint(screen);
    if (!under || under == m_hWnd)
        return;  // still over the button
    if (hovering) {
        hovering = FALSE;
        Invalidate(TRUE);
    }
    // With the primary button held the capture stays, so that the press can
    // still end on the button or off it.
    if (!(flags & MK_LBUTTON))
        ::ReleaseCapture();
}

void CBitmapBtn::OnCaptureChanged(CWnd*)
{
    if (hovering) {
        // By now the capture has its new owner (the menu loop after Alt or F10
        // over the button, say): releasing it would take it from that window.
        ReleaseOwnCapture();
        Invalidate(TRUE);
    }
    Default();
}

void CBitmapBtn::OnKillFocus(CWnd*)
{
    Default();
    hovering = FALSE;
    Invalidate(TRUE);
}

BOOL CBitmapBtn::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

BOOL CBitmapBtn::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!handCursor)
        return FALSE;  // the pointer keeps its shape; no default handling either
    ::SetCursor(handCursor);
    return TRUE;
}

void CBitmapBtn::LoadHandCursor()
{
    if (handCursor)
        return;
    char path[260];
    const UINT length = ::GetWindowsDirectoryA(path, sizeof path);
    const char name[] = "\\winhlp32.exe";
    if (length == 0 || length + sizeof name > sizeof path)
        return;
    lstrcatA(path, name);
    handCursor = CopyCursorFromModule(path, 106);
}

HCURSOR CBitmapBtn::CopyCursorFromModule(const char* modulePath, UINT cursorId)
{
    // The help viewer is only read for its resources, never run: as a data
    // file none of its code is mapped or started.
    HMODULE module = ::LoadLibraryExA(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return nullptr;
    HCURSOR copy = nullptr;
    if (HCURSOR cursor = ::LoadCursorA(module, MAKEINTRESOURCEA(cursorId)))
        copy = static_cast<HCURSOR>(::CopyIcon(cursor));  // stays valid after FreeLibrary
    ::FreeLibrary(module);
    return copy;
}
