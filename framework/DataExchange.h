#pragma once
// Dialog data exchange: DoDataExchange moves values between members and
// controls, towards the controls (UpdateData(FALSE)) or from them (TRUE).
#include <windows.h>

class CString;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // TRUE: from the controls into the members
    CWnd* m_pDlgWnd;
};

// Binds control (once: later exchanges leave it bound) to the dialog item id.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// A check box or radio button: 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The text of an edit box or any other control.
void DDX_Text(CDataExchange* exchange, int id, CString& value);
