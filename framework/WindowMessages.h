#pragma once
// Message-map entries for window messages, in the usual spelling. Each macro
// names the handler it calls, with the signature written beside it.
#include "framework/CDC.h"
#include "framework/CPoint.h"
#include "framework/MessageMap.h"

class CWnd;
CWnd* AfxWndFromHandle(HWND window);  // permanent or temporary wrapper; NULL for NULL

namespace afxmsg {

template <auto Fn, size_t i>
using ArgOf = typename Handler<decltype(Fn)>::template Arg<i>;

template <auto Fn>
LRESULT EraseBkgnd(CCmdTarget* t, WPARAM w, LPARAM)
{
    CBorrowedDC dc(reinterpret_cast<HDC>(w));
    return (Self<Fn>(t)->*Fn)(&dc);
}
template <auto Fn>
LRESULT Size(CCmdTarget* t, WPARAM w, LPARAM l)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
    return 0;
}
template <auto Fn>
LRESULT Timer(CCmdTarget* t, WPARAM w, LPARAM)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT_PTR>(w));
    return 0;
}
template <auto Fn>
LRESULT SysCommand(CCmdTarget* t, WPARAM w, LPARAM l)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(w), l);
    return 0;
}
template <auto Fn>
LRESULT QueryDragIcon(CCmdTarget* t, WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>((Self<Fn>(t)->*Fn)());
}
template <auto Fn>
LRESULT Scroll(CCmdTarget* t, WPARAM w, LPARAM l)
{
    using Bar = ArgOf<Fn, 2>;  // CScrollBar* (or CWnd*): the control that scrolled, NULL for a window bar
    (Self<Fn>(t)->*Fn)(LOWORD(w), HIWORD(w), static_cast<Bar>(AfxWndFromHandle(reinterpret_cast<HWND>(l))));
    return 0;
}
template <auto Fn>
LRESULT Mouse(CCmdTarget* t, WPARAM w, LPARAM l)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(w), CPoint(l));
    return 0;
}
template <auto Fn>
LRESULT WndFromW(CCmdTarget* t, WPARAM w, LPARAM)
{
    (Self<Fn>(t)->*Fn)(AfxWndFromHandle(reinterpret_cast<HWND>(w)));
    return 0;
}
template <auto Fn>
LRESULT WndFromL(CCmdTarget* t, WPARAM, LPARAM l)
{
    (Self<Fn>(t)->*Fn)(AfxWndFromHandle(reinterpret_cast<HWND>(l)));
    return 0;
}
template <auto Fn>
LRESULT SetCursor(CCmdTarget* t, WPARAM w, LPARAM l)
{
    return (Self<Fn>(t)->*Fn)(AfxWndFromHandle(reinterpret_cast<HWND>(w)), LOWORD(l), HIWORD(l));
}

}  // namespace afxmsg

#define AFX_WM_ENTRY(message, thunk) {message, 0, 0, 0, &afxmsg::thunk},
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, Command<&ThisClass::OnPaint>)                    // void OnPaint()
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, Command<&ThisClass::OnClose>)                    // void OnClose()
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, EraseBkgnd<&ThisClass::OnEraseBkgnd>)  // BOOL OnEraseBkgnd(CDC*)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, Size<&ThisClass::OnSize>)      // void OnSize(UINT type, int cx, int cy)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, Timer<&ThisClass::OnTimer>)  // void OnTimer(UINT_PTR id)
#define ON_WM_SYSCOMMAND() \
    AFX_WM_ENTRY(WM_SYSCOMMAND, SysCommand<&ThisClass::OnSysCommand>)  // void OnSysCommand(UINT id, LPARAM)
#define ON_WM_QUERYDRAGICON() \
    AFX_WM_ENTRY(WM_QUERYDRAGICON, QueryDragIcon<&ThisClass::OnQueryDragIcon>)  // HCURSOR OnQueryDragIcon()
#define ON_WM_HSCROLL() \
    AFX_WM_ENTRY(WM_HSCROLL, Scroll<&ThisClass::OnHScroll>)  // void OnHScroll(UINT code, UINT pos, CScrollBar*)
#define ON_WM_MOUSEMOVE() \
    AFX_WM_ENTRY(WM_MOUSEMOVE, Mouse<&ThisClass::OnMouseMove>)  // void OnMouseMove(UINT flags, CPoint)
#define ON_WM_LBUTTONDOWN() \
    AFX_WM_ENTRY(WM_LBUTTONDOWN, Mouse<&ThisClass::OnLButtonDown>)  // void OnLButtonDown(UINT flags, CPoint)
#define ON_WM_KILLFOCUS() \
    AFX_WM_ENTRY(WM_KILLFOCUS, WndFromW<&ThisClass::OnKillFocus>)  // void OnKillFocus(CWnd* newFocus)
#define ON_WM_CAPTURECHANGED() \
    AFX_WM_ENTRY(WM_CAPTURECHANGED, WndFromL<&ThisClass::OnCaptureChanged>)  // void OnCaptureChanged(CWnd*)
#define ON_WM_SETCURSOR()      \
    AFX_WM_ENTRY(WM_SETCURSOR, \
                 SetCursor<&ThisClass::OnSetCursor>)  // BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message)
