#pragma once
// CWinThread: a user-interface thread with its main window and message loop.
#include "framework/CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    constexpr CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return 0; }
    // Dispatches messages until WM_QUIT, then ExitInstance.
    virtual int Run();
};
