#include "TestSupport.h"

namespace {
TestApp testApp;  // the application object, as in the real program
const UINT kRunScript = WM_APP + 100;
}  // namespace

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
    ON_COMMAND(4100, &TestApp::OnAppOnlyCommand)
END_MESSAGE_MAP()

TestApp& GetTestApp() {
    return testApp;
}

void PumpMessages(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!done()) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

BEGIN_MESSAGE_MAP(ScriptDialog, CDialog)
    ON_MESSAGE(kRunScript, &ScriptDialog::OnRunScript)
END_MESSAGE_MAP()

BOOL ScriptDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (runAfterShow_)
        PostMessage(kRunScript);
    else if (script_)
        script_(*this);
    return TRUE;
}

LRESULT ScriptDialog::OnRunScript(WPARAM, LPARAM) {
    if (script_)
        script_(*this);
    return 0;
}
