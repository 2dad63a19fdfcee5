#pragma once
// CDialog: a modal dialog from a dialog template of the program's resources.
// The object is bound to the dialog window from its creation, so even the
// WM_SIZE sent while the window is created reaches the message map.
#include "framework/CWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // parent NULL: the application's main window owns the dialog.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog; every message of the thread is dispatched meanwhile, so
    // other windows' timers keep running. The value given to EndDialog, or -1
    // when the dialog could not be created.
    virtual INT_PTR DoModal();
    // Fills lists from the dialog's initialisation data (resource type 240),
    // then UpdateData(FALSE). TRUE: the system sets the focus.
    virtual BOOL OnInitDialog();
    virtual void OnOK();      // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();  // EndDialog(IDCANCEL)
    void EndDialog(int result);

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    // Initialisation data: records of (WORD control id, WORD message, DWORD
    // length, length bytes of text) ending with a zero WORD; the messages
    // CB_ADDSTRING and LB_ADDSTRING (also in their 16-bit numbering 0x403 and
    // 0x401) are sent to the control with the text.
    void ExecuteDlgInit();

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
