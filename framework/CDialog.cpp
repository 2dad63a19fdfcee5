#include "framework/CDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "framework/AfxGlobals.h"
#include "framework/Barrier.h"
#include "framework/WindowBinding.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {
// Sliders and the other common controls need their classes registered.
void InitCommonControlsOnce()
{
    static const bool done = [] {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        return ::InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}
}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(m_nIDTemplate), MAKEINTRESOURCEA(5) /*RT_DIALOG*/);
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    auto dialogTemplate = static_cast<LPCDLGTEMPLATEA>(loaded ? ::LockResource(loaded) : nullptr);
    if (!dialogTemplate)
        return -1;
    InitCommonControlsOnce();

    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        if (main && main != this && main->m_hWnd && ::IsWindow(main->m_hWnd))
            owner = main->m_hWnd;
    }
    INT_PTR result;
    {
        // "#32770" is the class of every dialog without a CLASS statement.
        WindowBinding::CreationScope scope(this, "#32770");
        result =
            ::DialogBoxIndirectParamA(module, dialogTemplate, owner, &DialogProcedure, reinterpret_cast<LPARAM>(this));
    }
    if (m_hWnd)
        UnsubclassWindow();  // not expected: the window is gone, WM_NCDESTROY unbinds
    WindowBinding::PurgeTemporaries();
    return result;
}

INT_PTR CALLBACK CDialog::DialogProcedure(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    // Every other message reaches the object through the window procedure
    // that was put in place at creation; this procedure only starts the
    // dialog's initialisation, whose result the system reads from here.
    if (message != WM_INITDIALOG)
        return FALSE;
    return AfxCallbackBarrier("dialog procedure", INT_PTR(TRUE), [&]() -> INT_PTR {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        if (!dialog)
            return TRUE;
        if (CWnd::FromHandlePermanent(window) != dialog && !dialog->m_hWnd)
            dialog->SubclassWindow(window);  // a template of another class: bind late
        return dialog->OnInitDialog();
    });
}

BOOL CDialog::OnInitDialog()
{
    ExecuteDlgInit();
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    if (m_hWnd)
        ::EndDialog(m_hWnd, result);
}

void CDialog::ExecuteDlgInit()
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(m_nIDTemplate), MAKEINTRESOURCEA(240));
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const auto* data = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!data)
        return;
    const DWORD size = ::SizeofResource(module, resource);
    DWORD at = 0;
    while (at + 8 <= size) {
        WORD id, message;
        DWORD length;
        std::memcpy(&id, data + at, 2);
        if (id == 0)
            break;
        std::memcpy(&message, data + at + 2, 2);
        std::memcpy(&length, data + at + 4, 4);
        at += 8;
        if (length > size - at)
            break;  // a damaged record: stop rather than read past the resource
        const char* text = reinterpret_cast<const char*>(data + at);
        std::string item(text, strnlen(text, length));
        at += length;
        UINT send = 0;
        if (message == CB_ADDSTRING || message == 0x0403)
            send = CB_ADDSTRING;
        else if (message == LB_ADDSTRING || message == 0x0401)
            send = LB_ADDSTRING;
        if (send)
            ::SendDlgItemMessageA(m_hWnd, id, send, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
}
