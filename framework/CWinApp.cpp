#include "framework/CWinApp.h"

#include "framework/Barrier.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {
// Constant-initialised: the application object registers itself here during
// static initialisation, possibly before this file's own dynamic initialisers.
CWinApp* application = nullptr;
}  // namespace

CWinApp* AfxGetApp()
{
    return application;
}

CWnd* AfxGetMainWnd()
{
    return application ? application->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return application && application->m_hInstance ? application->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

void AfxEnableControlContainer() {}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName)
{
    if (!application)
        application = this;
}

CWinApp::~CWinApp()
{
    if (application == this)
        application = nullptr;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinThread::Run()
{
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return ExitInstance();
}

int AfxWinMain(HINSTANCE instance, int showCommand)
{
    return AfxCallbackBarrier("program entry", -1, [&] {
        CWinApp* app = AfxGetApp();
        if (!app)
            return -1;
        app->m_hInstance = instance;
        app->m_nCmdShow = showCommand;
        if (!app->InitInstance())
            return app->ExitInstance();
        return app->Run();
    });
}

// The program's entry point belongs to the framework. It lives in this file
// because every program with an application object links this file, so the
// linker finds WinMain without being told to look for it.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return AfxWinMain(instance, showCommand);
}
