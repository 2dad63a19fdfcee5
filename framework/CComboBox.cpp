/*
 * Reads one combo-box item's text into a CString.
 */
#include "framework/CComboBox.h"

void CComboBox::GetLBText(int index, CString& text) const
{
    LRESULT length = ::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // An out-of-range index yields CB_ERR and an empty string.
    if (length == CB_ERR) {
        text.Empty();
        return;
    }
    LRESULT copied = ::SendMessageA(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                    reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length))));
    // The length comes from the copied count, or is zero on failure.
    text.ReleaseBuffer(copied == CB_ERR ? 0 : static_cast<int>(copied));
}
