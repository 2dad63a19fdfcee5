#pragma once
// CWinApp: the one application object, a process-wide object constructed
// during static initialisation. The framework's entry point (WinMain) runs
// InitInstance, then the message loop (Run) only if it returned TRUE, then
// ExitInstance. Commands that no window serves come here: ID_APP_EXIT closes
// the main window.
#include "framework/AfxGlobals.h"
#include "framework/CWinThread.h"

#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141  // 57665
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146  // 57670
#endif

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The first application object constructed becomes the application.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    const char* m_pszAppName;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // ID_APP_EXIT: sends WM_CLOSE to the main window.
    void OnAppExit();
    // ID_HELP: the program has no help file of its own (its instructions come
    // from the support library), so there is nothing to open.
    void OnHelp() {}

    DECLARE_MESSAGE_MAP()
};

// The body of the framework's WinMain: the application's run, with an
// exception barrier around it. Returns the process's exit code.
int AfxWinMain(HINSTANCE instance, int showCommand);
