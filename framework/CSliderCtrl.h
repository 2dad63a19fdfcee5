/*
 * Wraps a trackbar through its window handle. Each member sends one or two TBM_ messages, and the
 * getters return the control's reply as an int.
 */
#pragma once
// CSliderCtrl: a trackbar.
#include <windows.h>
#include <commctrl.h>

#include "framework/CWnd.h"

class CSliderCtrl : public CWnd {
public:
    CSliderCtrl() = default;

    // The minimum is set without redrawing and the maximum with the caller's flag, so at most one
    // repaint follows.
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE)
    {
        ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, FALSE, minimum);
        ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, redraw, maximum);
    }
    int GetRangeMin() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }
    int GetRangeMax() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }
    int GetPos() const { return static_cast<int>(::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)); }
    // Moves the thumb and redraws it.
    void SetPos(int position) { ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, position); }
    void SetTicFreq(int frequency) { ::SendMessageA(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0); }
};
