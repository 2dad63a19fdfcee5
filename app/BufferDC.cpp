/*
 * Swaps the paint DC's handles for a memory DC with a bitmap the size of the client area, so
 * drawing goes off screen. The destructor copies that bitmap to the window once, restores the
 * original handles and frees the buffer. If the memory DC or its bitmap cannot be made, drawing
 * goes straight to the window.
 */
#include "app/BufferDC.h"

#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CBufferDC, CPaintDC)

CBufferDC::CBufferDC(CWnd* window) : CPaintDC(window)
{
    if (!window || !m_hDC)
        return;
    savedOutputDC = m_hDC;
    savedAttribDC = m_hAttribDC;
    ::GetClientRect(window->m_hWnd, &clientRect);
    memoryDC = ::CreateCompatibleDC(savedOutputDC);
    if (!memoryDC)
        return;  // no buffer: paint straight to the window
    memoryBitmap =
        ::CreateCompatibleBitmap(savedOutputDC, clientRect.right - clientRect.left, clientRect.bottom - clientRect.top);
    if (!memoryBitmap) {
        ::DeleteDC(memoryDC);
        memoryDC = nullptr;
        return;
    }
    previousBitmap = static_cast<HBITMAP>(::SelectObject(memoryDC, memoryBitmap));
    // Both handles now point to the buffer, so drawing and attribute calls alike go to it.
    m_hDC = m_hAttribDC = memoryDC;
}

CBufferDC::~CBufferDC()
{
    if (!memoryDC)
        return;  // ~CPaintDC ends the paint
    Flush();
    ::SelectObject(memoryDC, previousBitmap);
    ::DeleteObject(memoryBitmap);
    // These are put back before ~CPaintDC runs, so it ends the paint with the window's own DC.
    m_hDC = savedOutputDC;
    m_hAttribDC = savedAttribDC;
    ::DeleteDC(memoryDC);
}

void CBufferDC::Flush()
{
    if (!memoryDC)
        return;
    ::BitBlt(savedOutputDC, clientRect.left, clientRect.top, clientRect.right - clientRect.left,
             clientRect.bottom - clientRect.top, memoryDC, 0, 0, SRCCOPY);
}
