#pragma once
// CFileDialog: the system's open (or save) file dialog, explorer style.
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "framework/CString.h"

class CWnd;

class CFileDialog {
public:
    // filter: pairs of '|'-separated texts ending with "||", or NULL for none.
    // parent NULL: the application's main window owns the dialog.
    explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                         CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL. The thread's messages are dispatched while it runs.
    INT_PTR DoModal();
    // The chosen file's full path (empty before IDOK).
    CString GetPathName() const { return CString(fileName_); }

    OPENFILENAMEA m_ofn = {};

private:
    BOOL open_;
    CWnd* parent_;
    std::string defaultExtension_;
    std::string filter_;
    char fileName_[MAX_PATH] = {};
};
