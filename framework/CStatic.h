/*
 * Sets a static control's icon or bitmap by message, and each setter returns the image the control
 * held before.
 */
#pragma once
// CStatic: a static control.
#include "framework/CWnd.h"

class CStatic : public CWnd {
public:
    CStatic() = default;

    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
    }
    HBITMAP SetBitmap(HBITMAP bitmap)
    {
        return reinterpret_cast<HBITMAP>(
            ::SendMessageA(m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
};
