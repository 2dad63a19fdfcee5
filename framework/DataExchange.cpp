/*
 * Copies values between a dialog's members and its controls. Each helper finds the item by id
 * under exchange->m_pDlgWnd and copies in the direction m_bSaveAndValidate chooses; an absent item
 * is skipped.
 */
#include "framework/DataExchange.h"

#include "framework/CWnd.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // Bound controls are left alone, so repeated UpdateData calls are harmless; a failed subclass
    // leaves m_hWnd NULL and is retried next time.
    if (!control.m_hWnd)
        control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd);
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    HWND item = ::GetDlgItem(exchange->m_pDlgWnd->m_hWnd, id);
    if (!item)
        return;
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(item, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    HWND item = ::GetDlgItem(exchange->m_pDlgWnd->m_hWnd, id);
    if (!item)
        return;
    if (exchange->m_bSaveAndValidate)
        CWnd::FromHandle(item)->GetWindowText(value);
    else
        ::SetWindowTextA(item, value.GetString());
}
