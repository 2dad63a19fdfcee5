#pragma once
// CComboBox: a combo box (the program uses drop-down lists).
#include "framework/CWnd.h"

class CComboBox : public CWnd {
public:
    CComboBox() = default;

    int AddString(LPCSTR text)
    {
        return static_cast<int>(::SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int GetCount() const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)); }
    // CB_ERR (-1) when nothing is selected.
    int GetCurSel() const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)); }
    // -1 clears the selection; CB_ERR for an index out of range.
    int SetCurSel(int index)
    {
        return static_cast<int>(::SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0));
    }
    void ResetContent() { ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0); }
    void GetLBText(int index, CString& text) const;
};
