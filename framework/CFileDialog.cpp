/*
 * Wraps the system's open or save file dialog. The constructor keeps the owner, default extension
 * and starting name, and turns each '|' of the filter into a NUL, then appends one more so the
 * list ends in two NULs. DoModal fills the remaining OPENFILENAMEA fields just before the call,
 * since they point into this object's own buffers.
 */
#include "framework/CFileDialog.h"

#include "framework/AfxGlobals.h"
#include "framework/CWnd.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : open_(openFileDialog), parent_(parent), defaultExtension_(defaultExtension ? defaultExtension : "")
{
    if (fileName)
        lstrcpynA(fileName_, fileName, sizeof fileName_);
    if (filter) {
        filter_ = filter;
        for (char& c : filter_)
            if (c == '|')
                c = '\0';
        filter_.push_back('\0');
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    HWND owner = parent_ ? parent_->m_hWnd : nullptr;
    // Without a parent, the main window becomes the owner only while its handle still names a
    // window.
    if (!owner && AfxGetMainWnd() && ::IsWindow(AfxGetMainWnd()->m_hWnd))
        owner = AfxGetMainWnd()->m_hWnd;
    m_ofn.hwndOwner = owner;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpstrFile = fileName_;
    m_ofn.nMaxFile = sizeof fileName_;
    m_ofn.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
    m_ofn.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
    BOOL chosen = open_ ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    if (!chosen) {
        fileName_[0] = '\0';
        return IDCANCEL;
    }
    return IDOK;
}
